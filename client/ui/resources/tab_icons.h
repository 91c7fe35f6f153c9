#pragma once
// The 12 x 12 icons of the tab host's view buttons, in image-list order:
// real-time statistics, map, device list, user list, dispensing, remaining
// level, history curve.
#include <QList>
#include <QPixmap>

namespace quarnel::ui {

constexpr int kTabIconSize = 12;
QList<QPixmap> DrawTabIcons();

}  // namespace quarnel::ui
