#pragma once
// The two-list panel of the column chooser and of the user editor: two
// single-column report lists with the move buttons between them. The left
// list holds what is chosen, the right one what can still be chosen. A
// double click moves the clicked entry to the other list, as the buttons do;
// after a move the moved entry is the current one of its new list.
#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;
class QStringListModel;
class QTableView;

namespace quarnel::ui {

struct TransferListsLook {
  QString leftCaption;
  QString rightCaption;
  int columnWidth = 0;
  int listHeight = 0;  // the least height of each list
  QString toRightText;
  QString toLeftText;
  // "↑↑" and "↓↓" above the other two, for the order of the left list.
  bool orderButtons = false;
};

class TransferLists : public QWidget {
  Q_OBJECT
 public:
  TransferLists(const TransferListsLook& look, QWidget* parent = nullptr);

  QTableView* Left() const { return left_; }
  QTableView* Right() const { return right_; }
  // Null without the order buttons.
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }
  QPushButton* ToRightButton() const { return toRight_; }
  QPushButton* ToLeftButton() const { return toLeft_; }

  void SetEntries(const QStringList& left, const QStringList& right);
  QStringList LeftEntries() const;
  QStringList RightEntries() const;

  // The left list takes no more than capacity entries; a move beyond it
  // calls refused instead.
  void LimitLeft(int capacity, std::function<void()> refused);

  // "↑↑" and "↓↓" on the left list's selected entry, which stays selected.
  void MoveUp();
  void MoveDown();
  // To the right and to the left: the entry at the source list's selection
  // mark. The moved entry is marked on its new side and the source's mark
  // goes to the entry that took its row, so the same button moves the next
  // entry and the other one brings the moved entry back.
  void MoveRight();
  void MoveLeft();

 private:
  void Shift(int (*move)(QStringList&, int));
  void MoveAcross(QStringListModel& fromModel, QTableView& fromView, QStringListModel& toModel, QTableView& toView);

  QStringListModel* leftModel_;
  QStringListModel* rightModel_;
  QTableView* left_;
  QTableView* right_;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QPushButton* toRight_;
  QPushButton* toLeft_;
  int leftCapacity_ = -1;
  std::function<void()> refused_;
};

}  // namespace quarnel::ui
