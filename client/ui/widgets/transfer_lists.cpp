#include "ui/widgets/transfer_lists.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/list_transfer.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

// A list of texts under one column header.
class CaptionedListModel : public QStringListModel {
 public:
  CaptionedListModel(const QString& caption, QObject* parent) : QStringListModel(parent), caption_(caption) {}

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole) return caption_;
    return QStringListModel::headerData(section, orientation, role);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QStringListModel::flags(index);
    f.setFlag(Qt::ItemIsEditable, false);
    f.setFlag(Qt::ItemIsDragEnabled, false);
    f.setFlag(Qt::ItemIsDropEnabled, false);
    return f;
  }

 private:
  QString caption_;
};

QTableView* MakeList(QStringListModel* model, const TransferListsLook& look, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setSectionsClickable(false);
  view->setColumnWidth(0, look.columnWidth);
  // Room for the column and the frame beside it.
  view->setMinimumSize(look.columnWidth + 24, look.listHeight);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  return view;
}

int MarkOf(const QTableView& view) {
  const QModelIndex current = view.currentIndex();
  return current.isValid() ? current.row() : -1;
}

// Makes row the list's current and selected entry; -1 marks nothing.
void Mark(QTableView& view, int row) {
  const QModelIndex index = view.model()->index(row, 0);
  if (!index.isValid()) return;
  view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

TransferLists::TransferLists(const TransferListsLook& look, QWidget* parent)
    : QWidget(parent),
      leftModel_(new CaptionedListModel(look.leftCaption, this)),
      rightModel_(new CaptionedListModel(look.rightCaption, this)),
      left_(MakeList(leftModel_, look, this)),
      right_(MakeList(rightModel_, look, this)) {
  if (look.orderButtons) {
    up_ = MakeButton(QStringLiteral("↑↑"), this);
    down_ = MakeButton(QStringLiteral("↓↓"), this);
    connect(up_, &QPushButton::clicked, this, &TransferLists::MoveUp);
    connect(down_, &QPushButton::clicked, this, &TransferLists::MoveDown);
  }
  toRight_ = MakeButton(look.toRightText, this);
  toLeft_ = MakeButton(look.toLeftText, this);
  connect(toRight_, &QPushButton::clicked, this, &TransferLists::MoveRight);
  connect(toLeft_, &QPushButton::clicked, this, &TransferLists::MoveLeft);
  connect(left_, &QTableView::doubleClicked, this, [this] { MoveRight(); });
  connect(right_, &QTableView::doubleClicked, this, [this] { MoveLeft(); });

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* button : {up_, down_, toRight_, toLeft_})
    if (button) moves->addWidget(button);
  moves->addStretch();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(left_);
  row->addLayout(moves);
  row->addWidget(right_);
}

void TransferLists::SetEntries(const QStringList& left, const QStringList& right) {
  leftModel_->setStringList(left);
  rightModel_->setStringList(right);
}

QStringList TransferLists::LeftEntries() const { return leftModel_->stringList(); }
QStringList TransferLists::RightEntries() const { return rightModel_->stringList(); }

void TransferLists::LimitLeft(int capacity, std::function<void()> refused) {
  leftCapacity_ = capacity;
  refused_ = std::move(refused);
}

void TransferLists::Shift(int (*move)(QStringList&, int)) {
  const QModelIndexList selected = left_->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  int first = selected.front().row();
  for (const QModelIndex& index : selected) first = std::min(first, index.row());
  QStringList entries = leftModel_->stringList();
  const int now = move(entries, first);
  if (now == first) return;
  leftModel_->setStringList(entries);
  left_->setCurrentIndex(leftModel_->index(now));
}

void TransferLists::MoveUp() { Shift(&list_transfer::MoveUp); }
void TransferLists::MoveDown() { Shift(&list_transfer::MoveDown); }

void TransferLists::MoveAcross(QStringListModel& fromModel, QTableView& fromView, QStringListModel& toModel,
                               QTableView& toView) {
  const int mark = MarkOf(fromView);
  QStringList from = fromModel.stringList();
  QStringList to = toModel.stringList();
  if (!list_transfer::MoveAcross(from, mark, to)) return;
  fromModel.setStringList(from);
  toModel.setStringList(to);
  Mark(fromView, list_transfer::MarkAfterRemoval(mark, static_cast<int>(from.size())));
  Mark(toView, static_cast<int>(to.size()) - 1);
  toView.scrollTo(toView.currentIndex());
}

void TransferLists::MoveRight() { MoveAcross(*leftModel_, *left_, *rightModel_, *right_); }

void TransferLists::MoveLeft() {
  const int mark = MarkOf(*right_);
  if (mark < 0 || mark >= rightModel_->rowCount()) return;
  if (leftCapacity_ >= 0 && leftModel_->rowCount() >= leftCapacity_) {
    if (refused_) refused_();
    return;
  }
  MoveAcross(*rightModel_, *right_, *leftModel_, *left_);
}

}  // namespace quarnel::ui
