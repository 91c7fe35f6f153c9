#include "ui/frame/main_splitter.h"

#include "ui/frame/limited_splitter_handle.h"
#include "ui/views/view_names.h"

namespace quarnel::ui {

MainSplitter::MainSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
  setChildrenCollapsible(false);
  // The bar moves while it is dragged, so where the drag stops is where it stays.
  setOpaqueResize(true);
}

// A kept view outside any window belongs to the splitter.
MainSplitter::~MainSplitter() {
  for (auto& [id, view] : kept_)
    if (view && !view->parentWidget()) delete view.data();
}

QWidget* MainSplitter::TakeKeptView(int dialogId) {
  const auto found = kept_.find(dialogId);
  if (found == kept_.end()) return nullptr;
  QWidget* view = found->second;
  kept_.erase(found);
  return view;
}

QSplitterHandle* MainSplitter::createHandle() { return new LimitedSplitterHandle(orientation(), this); }

int MainSplitter::ReplaceView(const ViewFactory& makeView, QSize size) {
  QWidget* view = makeView ? makeView(nullptr) : nullptr;
  QWidget* replacement = view ? view : new QWidget;
  replacement->resize(size);
  const bool middleShown = widget(kMiddleRow) != nullptr && !widget(kMiddleRow)->isHidden();
  QWidget* old = replaceWidget(kMiddleRow, replacement);
  // A kept view comes back hidden: it takes the place of a shown one.
  if (middleShown && replacement->isHidden()) replacement->show();
  if (old != nullptr) {
    old->hide();
    bool keep = false;
    const int keptId = old->property(kKeptViewProperty).toInt(&keep);
    if (keep) {
      // Beside the splitter, not in it (a child of the splitter joins its rows).
      if (parentWidget()) old->setParent(parentWidget());
      old->hide();
      kept_[keptId] = old;
    } else {
      // Later, not now: the old view may be the sender of the request.
      old->deleteLater();
    }
  }
  middleView_ = view;
  emit middleViewReplaced(view);
  return 1;
}

}  // namespace quarnel::ui
