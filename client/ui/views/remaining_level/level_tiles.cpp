#include "ui/views/remaining_level/level_tiles.h"

#include <algorithm>

namespace quarnel::ui {

using namespace level_layout;

namespace {

constexpr int32_t kInvalidReading = -1;

bool Passes(const QString& filter, const QString& name) { return filter == AllEntry() || filter == name; }

QString ToolTipOf(const LevelDevice& d, bool invalid) {
  const QString remaining = invalid ? QStringLiteral("读数异常") : QStringLiteral("%1 kg").arg(d.remaining);
  return QStringLiteral("余量：%1\n容量：%2 kg\n工地：%3").arg(remaining).arg(d.capacity).arg(d.site);
}

}  // namespace

QString AllEntry() { return QStringLiteral("所有"); }

int LevelPercent(int32_t remaining, uint32_t capacity) {
  if (remaining < 0) return 0;
  const int64_t percent = int64_t{remaining} * 100 / std::max<int64_t>(1, capacity);
  return static_cast<int>(std::min<int64_t>(100, percent));
}

std::vector<LevelTile> LayOutLevelTiles(const std::vector<LevelDevice>& devices, const QString& companyFilter,
                                        const QString& siteFilter) {
  std::vector<LevelTile> tiles;
  int row = 0;
  int position = 0;
  for (size_t i = 0; i < devices.size(); ++i) {
    const LevelDevice& d = devices[i];
    if (!Passes(companyFilter, d.company) || !Passes(siteFilter, d.site)) continue;
    LevelTile tile;
    tile.device = static_cast<int>(i);
    tile.row = row;
    tile.position = position;
    const int x = kFirstX + position * kStepX;
    const int y = kFirstY + row * kStepY;
    tile.captionRect = QRect(x - kCaptionWidth, y, kCaptionWidth, kTileHeight);
    tile.barRect = QRect(x, y, kBarWidth, kTileHeight);
    tile.invalidReading = d.remaining == kInvalidReading;
    tile.caption = tile.invalidReading ? d.tankNo + QStringLiteral(" 读数异常") : d.tankNo;
    tile.percent = tile.invalidReading ? 0 : LevelPercent(d.remaining, d.capacity);
    tile.low = !tile.invalidReading && d.remaining <= d.alarmWeight;
    tile.toolTip = ToolTipOf(d, tile.invalidReading);
    tiles.push_back(std::move(tile));
    if (++position == kTilesPerRow) {
      position = 0;
      ++row;
    }
  }
  return tiles;
}

QStringList FilterEntries(QStringList names) {
  // QString's operator< compares UTF-16 code units.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  names.removeAll(QString());
  names.prepend(AllEntry());
  return names;
}

}  // namespace quarnel::ui
