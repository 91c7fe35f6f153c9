/*
 * Paints a tile cell in two passes, the caption text in the cell's left part and then a progress
 * bar drawn by the widget's style in the bar part, with both rectangles taken from the tile
 * geometry. The colours follow the model's roles: muted wins over stuck, and stuck wins over the
 * palette's text colour. The size hint is the fixed cell size, so every cell of the list is alike.
 */
#include "ui/views/remaining_level/level_bar_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionProgressBar>

#include "ui/views/remaining_level/level_tile_geometry.h"
#include "ui/views/remaining_level/level_tile_model.h"

namespace quarnel::ui {

namespace {

const QColor kMutedColour(160, 160, 160);
const QColor kStuckColour(170, 80, 0);

}  // namespace

void LevelBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect caption = LevelCaptionRect(option.rect);
  const bool muted = index.data(LevelTileModel::kMutedRole).toBool();
  const bool stuck = index.data(LevelTileModel::kStuckRole).toBool();
  painter->save();
  // Muted is checked first, so a stale link greys the caption even of a stuck reading.
  painter->setPen(muted ? kMutedColour : stuck ? kStuckColour : option.palette.color(QPalette::WindowText));
  painter->setFont(option.font);
  painter->drawText(caption.adjusted(0, 0, -level_layout::kCaptionGap, 0), Qt::AlignRight | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();

  QStyleOptionProgressBar bar;
  // Brings over the item's rectangle, palette, direction and font metrics, which the fields set
  // below then partly replace.
  bar.QStyleOption::operator=(option);
  // Only the enabled bit is kept from the item's state, so hover or selection never change the
  // bar's look.
  bar.state = (option.state & QStyle::State_Enabled) | QStyle::State_Horizontal;
  bar.rect = LevelBarRect(option.rect);
  bar.minimum = 0;
  bar.maximum = 100;
  bar.progress = index.data(LevelTileModel::kPercentRole).toInt();
  bar.textVisible = false;
  bar.palette.setColor(QPalette::Highlight,
                       muted ? kMutedColour
                             : LevelBarColour(index.data(LevelTileModel::kLowRole).toBool(), option.palette));
  // A reading that stood still says so on its bar.
  if (stuck) {
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    bar.text = QString::fromUtf8(quarnel::kReadingStuckText);
    bar.palette.setColor(QPalette::Text, kStuckColour);
    bar.palette.setColor(QPalette::HighlightedText, kStuckColour);
  }
  // With no widget in the option, the application's style draws the bar.
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ProgressBar, &bar, painter, option.widget);
}

QSize LevelBarDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return LevelCellSize(); }

}  // namespace quarnel::ui
