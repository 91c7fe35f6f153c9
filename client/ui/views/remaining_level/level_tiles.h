#pragma once
// What a tile of the remaining-level view shows of one device, as plain
// functions: the caption, the bar's value in percent of the capacity, the low
// colour and the tooltip; which devices pass the company and site filters;
// and the entries of the filter lists.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/datacenter/device_snapshot.h"

namespace quarnel::ui {

// The filter entry that lets every device pass.
QString AllEntry();

// Remaining weight in percent of the capacity (a capacity of 0 counts as 1),
// truncated, at most 100; 0 for a negative reading.
int LevelPercent(int32_t remaining, uint32_t capacity);

// The data center holds a reading it found implausible as -1.
bool HasInvalidReading(const quarnel::DeviceRow& device);
// The tank number, followed by " 读数异常" for an implausible reading.
QString LevelCaption(const quarnel::DeviceRow& device);
// The bar's value, 0 to 100: empty for an implausible reading.
int LevelBarPercent(const quarnel::DeviceRow& device);
// At or below the alarm weight (never for an implausible reading): the bar
// is drawn in the low colour.
bool LevelLow(const quarnel::DeviceRow& device);
// "余量：…\n容量：… kg\n工地：…".
QString LevelToolTip(const quarnel::DeviceRow& device);

// "所有" passes every name; any other filter only the equal name.
bool PassesFilter(const QString& filter, const QString& name);

// The entries of a filter list: "所有", then the names sorted by their UTF-16
// code units, each once, empty names left out.
QStringList FilterEntries(QStringList names);

}  // namespace quarnel::ui
