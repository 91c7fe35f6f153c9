#pragma once
// The operator views of the middle pane, named by their dialog ids, as the
// strip's buttons show them.
#include <QString>

namespace quarnel::ui {

namespace view_ids {
constexpr int kRealTimeStatistics = 310;
constexpr int kHistoryCurve = 312;
constexpr int kMap = 324;
constexpr int kDeviceList = 360;
constexpr int kUserList = 363;
constexpr int kDispensing = 365;
constexpr int kRemainingLevel = 366;
constexpr int kRefillPlan = 367;
}  // namespace view_ids

// A view made once and kept for the run carries its dialog id in this
// property: the middle pane hides it instead of destroying it.
inline constexpr char kKeptViewProperty[] = "keptViewId";

// The view's name as its button shows it; empty for an unknown id.
QString OperatorViewName(int dialogId);

}  // namespace quarnel::ui
