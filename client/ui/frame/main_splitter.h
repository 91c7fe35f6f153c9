#pragma once
// The main window's splitter of three rows: the tab host, the current
// operator view and the status list. Only the middle row is ever replaced.
#include <QPointer>
#include <QSplitter>
#include <functional>
#include <map>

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
  ~MainSplitter() override;

  // Destroys the middle view and puts a new one of the given size in its
  // place; when the new view cannot be made the middle row stays empty.
  // A middle view with the kept-view property (view_names.h) is hidden and
  // kept instead, for TakeKeptView. Returns 1.
  int ReplaceView(const ViewFactory& makeView, QSize size);
  // The kept view of that dialog id, handed back (nullptr for none).
  QWidget* TakeKeptView(int dialogId);
  QWidget* MiddleView() const { return middleView_; }

  // Used once while the frame builds its rows.
  void SetMiddleView(QWidget* view) { middleView_ = view; }

 signals:
  void middleViewReplaced(QWidget* view);

 protected:
  QSplitterHandle* createHandle() override;

 private:
  QWidget* middleView_ = nullptr;
  std::map<int, QPointer<QWidget>> kept_;
};

}  // namespace quarnel::ui
