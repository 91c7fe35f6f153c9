/*
 * A warning label that is visible only while the data link is stale and names the time the data
 * dates from. The file also holds the colour muting used to draw values that are not current.
 */
#include "ui/widgets/stale_data_banner.h"

#include <QColor>
#include <QDateTime>

namespace quarnel::ui {

QString StaleDataText(qint64 dataTime) {
  return QStringLiteral("数据截至 %1（与服务器的连接已中断）")
      .arg(QDateTime::fromSecsSinceEpoch(dataTime).toString(QStringLiteral("HH:mm:ss")));
}

QColor MutedColour(const QColor& colour) {
  const int grey = qGray(colour.rgb());
  // Each channel keeps a quarter of its own value and takes three quarters from the grey level.
  // For red (255, 0, 0), qGray is 87, so the result is (129, 65, 65).
  const auto mix = [grey](int part) { return (part + 3 * grey) / 4; };
  return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

StaleDataBanner::StaleDataBanner(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("staleDataBanner"));
  setAlignment(Qt::AlignCenter);
  setMargin(4);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // a strip, never a share of the page
  setStyleSheet(QStringLiteral("background: rgb(255, 236, 179); color: rgb(120, 60, 0); font-weight: bold;"));
  hide();
}

void StaleDataBanner::ShowLink(const quarnel::LinkState& link) {
  // The text is replaced only while the link is stale, so a hidden banner keeps its last text.
  // Visibility is set again from Stale() on every call.
  if (link.Stale()) setText(StaleDataText(link.tableTime));
  setVisible(link.Stale());
}

}  // namespace quarnel::ui
