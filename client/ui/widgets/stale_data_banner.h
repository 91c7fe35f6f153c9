#pragma once
// StaleDataBanner: a strip above a view's data that shows only while the
// link to the data server is down, so that nothing looks live:
// "数据截至 HH:MM:SS（与服务器的连接已中断）".
#include <QLabel>

#include "core/datacenter/link_state.h"

namespace quarnel::ui {

// The banner's text for data as of this time (seconds since 1970 UTC).
QString StaleDataText(qint64 dataTime);
// A colour as data that is not current is drawn: mostly grey, its hue a hint.
QColor MutedColour(const QColor& colour);

class StaleDataBanner : public QLabel {
  Q_OBJECT
 public:
  explicit StaleDataBanner(QWidget* parent = nullptr);
  // Shown while the link is stale, hidden otherwise.
  void ShowLink(const quarnel::LinkState& link);
};

}  // namespace quarnel::ui
