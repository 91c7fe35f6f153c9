/*
 * Derives column widths from font metrics. A table built once on first use pairs each known header
 * with a sample of the longest text it usually shows. A column's width is the wider of its header
 * and its sample, plus a padding of two average character widths and 8 pixels.
 */
#include "ui/views/device_list/device_column_widths.h"

#include <QHash>
#include <algorithm>

namespace quarnel::ui {

namespace {

// The widest text a column usually holds; hex letters and 8 are among the
// widest digits of proportional fonts.
const QHash<QString, QString>& TypicalTexts() {
  static const QHash<QString, QString> texts = {
      {QStringLiteral("罐号"), QStringLiteral("WWW-8888")},
      {QStringLiteral("公司名称"), QStringLiteral("北京建工新型建材有限公司")},
      {QStringLiteral("工地名称"), QStringLiteral("朝阳区望京东区三号地块")},
      {QStringLiteral("当前状态"), QStringLiteral("缺料")},
      {QStringLiteral("当前余量"), QStringLiteral("8888888")},
      {QStringLiteral("砂浆类型"), QStringLiteral("DM-M10.0")},
      {QStringLiteral("联系电话"), QStringLiteral("0888-88888888")},
      {QStringLiteral("描述"), QStringLiteral("东侧塔吊旁二号罐")},
      {QStringLiteral("是否在线"), QStringLiteral("离线")},
      {QStringLiteral("仪表SN号"), QStringLiteral("DB DB DB DB DB DB DB DB")},
      {QStringLiteral("地址"), QStringLiteral("北京市朝阳区望京东路八号院")},
      {QStringLiteral("报警重量"), QStringLiteral("8888888")},
      {QStringLiteral("定位坐标"), QStringLiteral("-88.8888--188.8888")},
  };
  return texts;
}

}  // namespace

// Example: with an average character width of 7 pixels the padding is 2*7+8 = 22 pixels.
int DeviceCellPadding(const QFontMetrics& metrics) { return 2 * metrics.averageCharWidth() + 8; }

int DeviceColumnWidth(const QString& header, const QFontMetrics& metrics) {
  // For a header missing from the table, value() gives an empty string whose advance is 0, so the
  // header's own width decides.
  const int text = std::max(metrics.horizontalAdvance(header), metrics.horizontalAdvance(TypicalTexts().value(header)));
  return text + DeviceCellPadding(metrics);
}

int RunningNumberColumnWidth(const QFontMetrics& metrics) {
  // Five eights give room for row numbers up to 99999.
  return std::max(metrics.horizontalAdvance(QStringLiteral("序号")), metrics.horizontalAdvance(QStringLiteral("88888"))) +
         DeviceCellPadding(metrics);
}

}  // namespace quarnel::ui
