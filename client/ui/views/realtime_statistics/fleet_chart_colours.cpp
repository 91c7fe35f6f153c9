/*
 * Picks slice and text colours for the statistics pies. State topics look up fixed colours by the
 * slice label, and unknown labels fall back to grey. Group topics take the palette by slice index,
 * and the catch-all group is grey. The text colour is chosen from the fill's weighted brightness.
 */
#include "ui/views/realtime_statistics/fleet_chart_colours.h"

#include <QHash>
#include <array>

namespace quarnel::ui {

namespace {

// The group palette has six entries, and indexes past the end wrap around: index 7 takes entry 1.
const std::array<QColor, 6> kGroupColours = {QColor(48, 110, 190), QColor(46, 160, 67),  QColor(230, 140, 20),
                                             QColor(140, 80, 160), QColor(30, 150, 170), QColor(200, 90, 120)};
const QColor kRest(150, 150, 150);

// A function-local static, built on first use and then shared by every call.
const QHash<QString, QColor>& StateColours() {
  static const QHash<QString, QColor> colours = {
      {QStringLiteral("在线"), QColor(46, 160, 67)},     {QStringLiteral("离线"), QColor(110, 110, 110)},
      {QStringLiteral("正常"), QColor(48, 110, 190)},    {QStringLiteral("缺料"), QColor(200, 40, 40)},
      {QStringLiteral("读数异常"), QColor(140, 80, 160)}, {QStringLiteral("0-25%"), QColor(200, 40, 40)},
      {QStringLiteral("25-50%"), QColor(230, 140, 20)},  {QStringLiteral("50-75%"), QColor(70, 150, 210)},
      {QStringLiteral("75-100%"), QColor(46, 160, 67)},
  };
  return colours;
}

}  // namespace

QColor SliceColour(FleetTopic topic, const QString& label, int index) {
  switch (topic) {
    case FleetTopic::Online:
    case FleetTopic::Material:
    case FleetTopic::LevelBand:
      // A state label missing from the table, such as one spelled differently from the counting
      // code's labels, draws in the grey kRest.
      return StateColours().value(label, kRest);
    case FleetTopic::Company:
    case FleetTopic::MortarType:
    case FleetTopic::Site:
      break;
  }
  // The catch-all group is grey at any position, so it never takes a palette colour.
  if (label == QStringLiteral("其他")) return kRest;
  return kGroupColours[static_cast<size_t>(index) % kGroupColours.size()];
}

QColor TextColourOn(const QColor& fill) {
  // Integer luma with weights 299/587/114 per thousand. For (230,140,20) this is 153230/1000 =
  // 153, which is above 150, so the text is black. For (48,110,190) it is 100, so the text is
  // white.
  const int luma = (fill.red() * 299 + fill.green() * 587 + fill.blue() * 114) / 1000;
  return luma > 150 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace quarnel::ui
