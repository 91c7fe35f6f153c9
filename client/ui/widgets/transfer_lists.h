#pragma once
// The two single-column report lists of the column chooser and of the user
// editor: the left one holds what is chosen, the right one what can still
// be chosen. A double click moves the clicked entry to the other list; the
// dialogs' buttons call the same operations. The dialog places the two
// views in its own layout.
#include <QObject>
#include <QStringList>
#include <functional>

class QStringListModel;
class QTableView;

namespace quarnel::ui {

class TransferLists : public QObject {
  Q_OBJECT
 public:
  TransferLists(const QString& leftCaption, const QString& rightCaption, int columnWidth, QWidget* parent);

  QTableView* Left() const { return left_; }
  QTableView* Right() const { return right_; }

  void SetEntries(const QStringList& left, const QStringList& right);
  QStringList LeftEntries() const;
  QStringList RightEntries() const;

  // The left list takes no more than capacity entries; a move beyond it
  // calls refused instead.
  void LimitLeft(int capacity, std::function<void()> refused);

  // "↑↑" and "↓↓" on the left list's selected entry, which stays selected.
  void MoveUp();
  void MoveDown();
  // "=>" and "<=": the entry at the source list's selection mark.
  void MoveRight();
  void MoveLeft();

 private:
  void Shift(int (*move)(QStringList&, int));

  QStringListModel* leftModel_;
  QStringListModel* rightModel_;
  QTableView* left_;
  QTableView* right_;
  int leftCapacity_ = -1;
  std::function<void()> refused_;
};

}  // namespace quarnel::ui
