#pragma once
// Form layouts are given in dialog units: a quarter of the font's average
// character width horizontally and an eighth of its height vertically.
#include <QFont>
#include <QRect>

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int X(int units) const { return units * baseWidth_ / 4; }
  int Y(int units) const { return units * baseHeight_ / 8; }
  QRect Rect(int x, int y, int width, int height) const {
    return QRect(X(x), Y(y), X(width), Y(height));
  }

 private:
  int baseWidth_;
  int baseHeight_;
};
