#pragma once
// Where a tile of the remaining-level view stands and what it is painted
// with: every tile has a cell of the same size in rows of (at most) four;
// the tank number stands right-aligned in the cell's left part, against the
// 0-100 bar beside it.
#include <QColor>
#include <QPalette>
#include <QRect>
#include <QSize>

namespace quarnel::ui {

namespace level_layout {
constexpr int kTilesPerRow = 4;
constexpr int kCellWidth = 305;
constexpr int kCellHeight = 30;
constexpr int kCaptionWidth = 100;
constexpr int kBarWidth = 150;
constexpr int kTileHeight = 20;
// Keeps the tank number off the bar it names.
constexpr int kCaptionGap = 4;
// The first bar starts at (110, 45) of the view, under the filters.
constexpr int kFirstBarX = 110;
constexpr int kFirstBarY = 45;
// Where the grey line under the filters runs.
constexpr int kLineY = 40;
constexpr int kLineWidth = 2;
constexpr int kLineEndX = 1800;
}  // namespace level_layout

QSize LevelCellSize();
// The caption's rectangle in a cell (the text is drawn kCaptionGap short of
// the bar).
QRect LevelCaptionRect(const QRect& cell);
QRect LevelBarRect(const QRect& cell);
// The low colour at or below the alarm weight, else the palette's highlight.
QColor LevelBarColour(bool low, const QPalette& palette);
extern const QColor kLevelLowColour;

}  // namespace quarnel::ui
