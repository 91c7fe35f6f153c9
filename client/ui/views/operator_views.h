#pragma once
// The views of the middle pane, named by their dialog ids.
#include <QString>

class QWidget;

namespace quarnel::ui {

namespace view_ids {
constexpr int kRealTimeStatistics = 310;
constexpr int kHistoryCurve = 312;
constexpr int kMap = 324;
constexpr int kDeviceList = 360;
constexpr int kUserList = 363;
constexpr int kDispensing = 365;
constexpr int kRemainingLevel = 366;
}  // namespace view_ids

// The view's name as its tab button shows it; empty for an unknown id.
QString OperatorViewName(int dialogId);

class Core;

// A new view for the middle pane over the core, or nullptr for an unknown id.
QWidget* CreateOperatorView(int dialogId, QWidget* parent, Core& core);

}  // namespace quarnel::ui
