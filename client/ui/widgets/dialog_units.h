#pragma once
// Form layouts are given in dialog units: a quarter of the font's average
// character width horizontally and an eighth of its height vertically.
#include <QFont>
#include <QRect>

namespace quarnel::ui {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  // Fixed base units, for a layout that must not follow the font.
  DialogUnits(int baseWidth, int baseHeight) : baseWidth_(baseWidth), baseHeight_(baseHeight) {}

  int X(int units) const { return units * baseWidth_ / 4; }
  int Y(int units) const { return units * baseHeight_ / 8; }
  QRect Rect(int x, int y, int width, int height) const {
    return QRect(X(x), Y(y), X(width), Y(height));
  }

 private:
  int baseWidth_;
  int baseHeight_;
};

}  // namespace quarnel::ui
