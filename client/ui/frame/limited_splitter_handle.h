#pragma once
// A splitter bar that follows the mouse only while the pointer is within the
// top 150 pixels of its splitter: the bar below the tab host can be dragged
// within that band, and a bar lower down cannot be moved at all.
#include <QSplitterHandle>

namespace quarnel::ui {

class LimitedSplitterHandle : public QSplitterHandle {
  Q_OBJECT
 public:
  static constexpr int kDragLimit = 150;

  LimitedSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool WithinLimit(const QMouseEvent* event) const;
};

}  // namespace quarnel::ui
