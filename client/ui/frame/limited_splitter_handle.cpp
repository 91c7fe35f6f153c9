#include "ui/frame/limited_splitter_handle.h"

#include <QMouseEvent>
#include <QSplitter>

namespace quarnel::ui {

LimitedSplitterHandle::LimitedSplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent) {}

bool LimitedSplitterHandle::WithinLimit(const QMouseEvent* event) const {
  return mapTo(splitter(), event->position().toPoint()).y() <= kDragLimit;
}

void LimitedSplitterHandle::mousePressEvent(QMouseEvent* event) {
  if (!WithinLimit(event)) return;
  QSplitterHandle::mousePressEvent(event);
}

void LimitedSplitterHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!WithinLimit(event)) return;
  QSplitterHandle::mouseMoveEvent(event);
}

}  // namespace quarnel::ui
