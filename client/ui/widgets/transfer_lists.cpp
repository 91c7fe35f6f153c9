#include "ui/widgets/transfer_lists.h"

#include <QHeaderView>
#include <algorithm>
#include <QStringListModel>
#include <QTableView>

#include "ui/widgets/list_transfer.h"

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

QTableView* MakeList(QStringListModel* model, int columnWidth, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setSectionsClickable(false);
  view->setColumnWidth(0, columnWidth);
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

}  // namespace

TransferLists::TransferLists(const QString& leftCaption, const QString& rightCaption, int columnWidth,
                             QWidget* parent)
    : QObject(parent),
      leftModel_(new CaptionedListModel(leftCaption, this)),
      rightModel_(new CaptionedListModel(rightCaption, this)),
      left_(MakeList(leftModel_, columnWidth, parent)),
      right_(MakeList(rightModel_, columnWidth, parent)) {
  connect(left_, &QTableView::doubleClicked, this, [this] { MoveRight(); });
  connect(right_, &QTableView::doubleClicked, this, [this] { MoveLeft(); });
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

void TransferLists::MoveRight() {
  QStringList from = leftModel_->stringList();
  QStringList to = rightModel_->stringList();
  if (!list_transfer::MoveAcross(from, MarkOf(*left_), to)) return;
  leftModel_->setStringList(from);
  rightModel_->setStringList(to);
}

void TransferLists::MoveLeft() {
  const int mark = MarkOf(*right_);
  if (mark < 0 || mark >= rightModel_->rowCount()) return;
  if (leftCapacity_ >= 0 && leftModel_->rowCount() >= leftCapacity_) {
    if (refused_) refused_();
    return;
  }
  QStringList from = rightModel_->stringList();
  QStringList to = leftModel_->stringList();
  list_transfer::MoveAcross(from, mark, to);
  rightModel_->setStringList(from);
  leftModel_->setStringList(to);
}

}  // namespace quarnel::ui
