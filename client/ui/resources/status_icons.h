#pragma once
// The 16 x 16 icons of the status rows, by kind: 0 note, 1 failure or
// alarm, 2 success.
#include <QList>
#include <QPixmap>

namespace quarnel::ui {

constexpr int kStatusIconSize = 16;
QList<QPixmap> DrawStatusIcons();

}  // namespace quarnel::ui
