#include "ui/widgets/dialog_units.h"

#include <QFontMetrics>

namespace quarnel::ui {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The classic base width: the mean advance of the 52 Latin letters.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  baseWidth_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
  baseHeight_ = metrics.height();
  if (baseWidth_ <= 0) baseWidth_ = 6;
  if (baseHeight_ <= 0) baseHeight_ = 13;
}

}  // namespace quarnel::ui
