/*
 * Draws a single tile as its own widget, from a LevelTile given once at construction. The caption
 * and bar rectangles come in the parent's coordinates and are stored relative to the widget, whose
 * geometry covers both. The paint pass draws the caption and then a style progress bar coloured by
 * the low flag; the accessors give the rectangles back in the parent's coordinates.
 */
#include "ui/views/remaining_level/level_tile_widget.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

namespace quarnel::ui {

namespace {

// Keeps the tank number off the bar it names.
constexpr int kCaptionGap = 4;

}  // namespace

const QColor LevelTileWidget::kLowColour(200, 40, 40);

// Example: caption (10, 45, 100, 20) and bar (110, 45, 150, 20) give a widget at (10, 45) of
// 250×20, with barRect_ at (100, 0, 150, 20).
LevelTileWidget::LevelTileWidget(const LevelTile& tile, QWidget* parent)
    : QWidget(parent),
      captionRect_(tile.captionRect.translated(-tile.captionRect.topLeft())),
      barRect_(tile.barRect.translated(-tile.captionRect.topLeft())),
      caption_(tile.caption),
      value_(tile.percent),
      low_(tile.low) {
  setGeometry(tile.captionRect.united(tile.barRect));
  setToolTip(tile.toolTip);
}

QColor LevelTileWidget::BarColour() const { return low_ ? kLowColour : palette().color(QPalette::Highlight); }

void LevelTileWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(captionRect_.adjusted(0, 0, -kCaptionGap, 0), Qt::AlignRight | Qt::AlignVCenter, caption_);

  QStyleOptionProgressBar bar;
  // Takes state, palette, direction and font metrics from the widget, so a disabled tile draws its
  // bar disabled.
  bar.initFrom(this);
  bar.rect = barRect_;
  bar.minimum = 0;
  bar.maximum = 100;
  bar.progress = value_;
  bar.textVisible = false;
  bar.state |= QStyle::State_Horizontal;
  // Set after initFrom so that it overrides the highlight colour copied from the widget.
  bar.palette.setColor(QPalette::Highlight, BarColour());
  style()->drawControl(QStyle::CE_ProgressBar, &bar, &painter, this);
}

}  // namespace quarnel::ui
