#include "ui/frame/window_fit.h"

#include <algorithm>

namespace quarnel::ui {

QRect FittedWindowGeometry(QSize preferred, QMargins frame, QRect available) {
  const QSize room = available.marginsRemoved(frame).size().expandedTo(QSize(0, 0));
  const QSize size = preferred.boundedTo(room);
  QRect whole(QPoint(0, 0), size.grownBy(frame));
  whole.moveCenter(available.center());
  // Integer centring may leave a pixel over an edge.
  whole.moveLeft(std::max(whole.left(), available.left()));
  whole.moveTop(std::max(whole.top(), available.top()));
  return whole.marginsRemoved(frame);
}

}  // namespace quarnel::ui
