#pragma once
// The tiles of the remaining-level view as plain arithmetic: which devices
// pass the company and site filters, where each tile stands (rows of four,
// caption right-aligned left of a 0-100 bar) and what it shows.
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// What a tile needs of one device.

namespace quarnel::ui {

struct LevelDevice {
  QString tankNo;
  QString site;
  QString company;
  // Kilograms; -1 marks a reading the data center found implausible.
  int32_t remaining = 0;
  int32_t alarmWeight = 0;
  uint32_t capacity = 0;
};

struct LevelTile {
  int device = 0;  // index into the device list
  int row = 0;
  int position = 0;  // 0 to 3 within the row
  QRect captionRect;
  QRect barRect;
  QString caption;
  int percent = 0;
  bool invalidReading = false;
  // At or below the alarm weight.
  bool low = false;
  QString toolTip;
};

namespace level_layout {
constexpr int kTilesPerRow = 4;
constexpr int kFirstX = 110;
constexpr int kStepX = 305;
constexpr int kFirstY = 45;
constexpr int kStepY = 30;
constexpr int kCaptionWidth = 100;
constexpr int kBarWidth = 150;
constexpr int kTileHeight = 20;
// Where the grey line under the filters runs.
constexpr int kLineY = 40;
constexpr int kLineWidth = 2;
constexpr int kLineEndX = 1800;
}  // namespace level_layout

// The filter entry that lets every device pass.
QString AllEntry();

// The bar position: remaining weight in percent of the capacity (a capacity
// of 0 counts as 1), truncated, at most 100; 0 for a negative reading.
int LevelPercent(int32_t remaining, uint32_t capacity);

// One tile per device that passes both filters ("所有" passes every name;
// otherwise the names must be equal), in list order. Devices left out take
// no place.
std::vector<LevelTile> LayOutLevelTiles(const std::vector<LevelDevice>& devices, const QString& companyFilter,
                                        const QString& siteFilter);

// The entries of a filter list: "所有", then the names sorted by their UTF-16
// code units, each once, empty names left out.
QStringList FilterEntries(QStringList names);

}  // namespace quarnel::ui
