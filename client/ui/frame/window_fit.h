#pragma once
// Where the main window opens: at its preferred size where the screen's
// free area allows, else as large as that area, centred in it.
#include <QMargins>
#include <QRect>
#include <QSize>

namespace quarnel::ui {

// The client area's geometry. frame: what the window system adds around
// it (title bar, borders), so that the whole window stays on the screen.
QRect FittedWindowGeometry(QSize preferred, QMargins frame, QRect available);

}  // namespace quarnel::ui
