#pragma once
// The main window's splitter of three rows: the tab host, the current
// operator view and the status list. Only the middle row is ever replaced.
#include <QSplitter>
#include <functional>

namespace quarnel::ui {

class MainSplitter : public QSplitter {
  Q_OBJECT
 public:
  using ViewFactory = std::function<QWidget*(QWidget* parent)>;
  // The rows, top to bottom.
  static constexpr int kTabHostRow = 0;
  static constexpr int kMiddleRow = 1;
  static constexpr int kStatusRow = 2;

  explicit MainSplitter(QWidget* parent = nullptr);

  // Destroys the middle view and puts a new one of the given size in its
  // place; when the new view cannot be made the middle row stays empty.
  // Returns 1.
  int ReplaceView(const ViewFactory& makeView, QSize size);
  QWidget* MiddleView() const { return middleView_; }

  // Used once while the frame builds its rows.
  void SetMiddleView(QWidget* view) { middleView_ = view; }

 signals:
  void middleViewReplaced(QWidget* view);

 protected:
  QSplitterHandle* createHandle() override;

 private:
  QWidget* middleView_ = nullptr;
};

}  // namespace quarnel::ui
