/*
 * Derives what a tile shows from a DeviceRow, using -1 as the one marker of an implausible
 * reading. That marker replaces the caption's tail and the tooltip's weight, empties the bar and
 * turns off the low colour. The filter helpers share the same "所有" entry, so the list entries and
 * the matching agree on what passes every name.
 */
#include "ui/views/remaining_level/level_tiles.h"

#include <QDateTime>
#include <algorithm>

#include "core/forecast/forecast_text.h"

namespace quarnel::ui {

namespace {

constexpr int32_t kInvalidReading = -1;

}  // namespace

QString AllEntry() { return QStringLiteral("所有"); }

int LevelPercent(int32_t remaining, uint32_t capacity) {
  // The check for a negative reading comes first, so the -1 marker or any other negative value
  // gives an empty bar.
  if (remaining < 0) return 0;
  // The 64-bit product keeps remaining times 100 from overflowing. For example 4000 of 30000 gives
  // 400000 / 30000 = 13, and a capacity of 0 divides by 1 and is then clamped to 100.
  const int64_t percent = int64_t{remaining} * 100 / std::max<int64_t>(1, capacity);
  return static_cast<int>(std::min<int64_t>(100, percent));
}

bool HasInvalidReading(const quarnel::DeviceRow& device) { return device.remaining == kInvalidReading; }

QString LevelCaption(const quarnel::DeviceRow& device) {
  const QString tankNo = QString::fromStdString(device.tankNo);
  return HasInvalidReading(device) ? tankNo + QStringLiteral(" 读数异常") : tankNo;
}

int LevelBarPercent(const quarnel::DeviceRow& device) {
  return HasInvalidReading(device) ? 0 : LevelPercent(device.remaining, device.capacity);
}

bool LevelLow(const quarnel::DeviceRow& device) {
  // Without the first test, the -1 marker would always be at or below the alarm weight and colour
  // the bar low.
  return !HasInvalidReading(device) && device.remaining <= device.alarmWeight;
}

QString LevelToolTip(const quarnel::DeviceRow& device) {
  const QString remaining =
      HasInvalidReading(device) ? QStringLiteral("读数异常") : QStringLiteral("%1 kg").arg(device.remaining);
  QString tip = QStringLiteral("余量：%1\n容量：%2 kg\n工地：%3")
                    .arg(remaining)
                    .arg(device.capacity)
                    .arg(QString::fromStdString(device.siteName));
  // The core's forecast, once it has made one or said why it cannot.
  if (device.forecast.available || !device.forecast.missingReason.empty())
    tip += QLatin1Char('\n') +
           QString::fromStdString(quarnel::forecast::ForecastText(device, QDateTime::currentSecsSinceEpoch()));
  return tip;
}

bool PassesFilter(const QString& filter, const QString& name) { return filter == AllEntry() || filter == name; }

QStringList FilterEntries(QStringList names) {
  // QString's operator< compares UTF-16 code units.
  std::sort(names.begin(), names.end());
  // std::unique only drops neighbouring duplicates, which after the sort are all of them.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  // Removes the empty names after sorting and before "所有" is prepended.
  names.removeAll(QString());
  names.prepend(AllEntry());
  return names;
}

}  // namespace quarnel::ui
