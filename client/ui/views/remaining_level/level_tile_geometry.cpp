/*
 * Splits a cell into its parts: the caption takes x 0 to 100 and the bar x 100 to 250 of a
 * 305-wide cell, both 20 high from the cell's top, so 55 pixels to the right and 10 below stay
 * empty between tiles.
 */
#include "ui/views/remaining_level/level_tile_geometry.h"

namespace quarnel::ui {

using namespace level_layout;

const QColor kLevelLowColour(200, 40, 40);

QSize LevelCellSize() { return {kCellWidth, kCellHeight}; }

QRect LevelCaptionRect(const QRect& cell) { return {cell.left(), cell.top(), kCaptionWidth, kTileHeight}; }

QRect LevelBarRect(const QRect& cell) { return {cell.left() + kCaptionWidth, cell.top(), kBarWidth, kTileHeight}; }

QColor LevelBarColour(bool low, const QPalette& palette) {
  return low ? kLevelLowColour : palette.color(QPalette::Highlight);
}

}  // namespace quarnel::ui
