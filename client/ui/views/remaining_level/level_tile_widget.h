#pragma once
// One tile of the remaining-level view: the tank number right-aligned left
// of a 0-100 bar, painted as the style paints a progress bar (in the low
// colour at or below the alarm weight). One widget per tile keeps a rebuild
// of hundreds of tiles quick.
#include <QWidget>

#include "ui/views/remaining_level/level_tiles.h"

namespace quarnel::ui {

class LevelTileWidget : public QWidget {
  Q_OBJECT
 public:
  static const QColor kLowColour;

  LevelTileWidget(const LevelTile& tile, QWidget* parent);

  // In the parent's coordinates, as laid out.
  QRect CaptionGeometry() const { return captionRect_.translated(pos()); }
  QRect BarGeometry() const { return barRect_.translated(pos()); }
  QString Caption() const { return caption_; }
  int Value() const { return value_; }
  // The colour the bar is filled with.
  QColor BarColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect captionRect_;  // in the tile's coordinates
  QRect barRect_;
  QString caption_;
  int value_;
  bool low_;
};

}  // namespace quarnel::ui
