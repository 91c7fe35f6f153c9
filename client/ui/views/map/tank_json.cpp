/*
 * Turns a tank marker into the JSON object the map page reads. Each UTF-8 text becomes a QString,
 * and the state key, display name, severity, low flag and pop-up lines are all derived from the
 * marker's state.
 */
#include "ui/views/map/tank_json.h"

#include <QJsonArray>

#include "ui/views/map/geo/tank_popup.h"

namespace quarnel::ui {

namespace {

// The size is passed explicitly because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString StateKey(quarnel::TankState state) {
  switch (state) {
    case quarnel::TankState::Normal:
      return QStringLiteral("normal");
    case quarnel::TankState::Low:
      return QStringLiteral("low");
    case quarnel::TankState::Offline:
      return QStringLiteral("offline");
    case quarnel::TankState::BadReading:
      return QStringLiteral("bad");
  }
  // Reached only for a value outside the four enumerators; the page then gets an empty state key.
  return {};
}

}  // namespace

QJsonObject TankJson(const quarnel::TankMarker& marker) {
  QJsonArray popup;
  for (const std::string& line : quarnel::PopupLines(marker)) popup.append(Text(line));
  return QJsonObject{
      {QStringLiteral("key"), Text(marker.key)},
      {QStringLiteral("label"), Text(marker.label)},
      {QStringLiteral("tankNo"), Text(marker.tankNo)},
      {QStringLiteral("site"), Text(marker.site)},
      {QStringLiteral("remaining"), marker.remaining},
      {QStringLiteral("state"), StateKey(marker.state)},
      {QStringLiteral("stateName"), Text(quarnel::StateName(marker.state))},
      {QStringLiteral("severity"), quarnel::Severity(marker.state)},
      {QStringLiteral("low"), quarnel::NeedsMaterialCheck(marker.state)},
      {QStringLiteral("popup"), popup},
      {QStringLiteral("x"), marker.position.x},
      {QStringLiteral("y"), marker.position.y},
  };
}

}  // namespace quarnel::ui
