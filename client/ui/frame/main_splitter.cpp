#include "ui/frame/main_splitter.h"

#include "ui/frame/limited_splitter_handle.h"

namespace quarnel::ui {

MainSplitter::MainSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
  setChildrenCollapsible(false);
  // The bar moves while it is dragged, so where the drag stops is where it stays.
  setOpaqueResize(true);
}

QSplitterHandle* MainSplitter::createHandle() { return new LimitedSplitterHandle(orientation(), this); }

int MainSplitter::ReplaceView(const ViewFactory& makeView, QSize size) {
  QWidget* view = makeView ? makeView(nullptr) : nullptr;
  QWidget* replacement = view ? view : new QWidget;
  replacement->resize(size);
  QWidget* old = replaceWidget(kMiddleRow, replacement);
  if (old != nullptr) {
    old->hide();
    // Later, not now: the old view may be the sender of the request.
    old->deleteLater();
  }
  middleView_ = view;
  emit middleViewReplaced(view);
  return 1;
}

}  // namespace quarnel::ui
