#include "ui/views/device_list/column_chooser_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/widgets/transfer_lists.h"

namespace quarnel::ui {

namespace {

constexpr int kListColumnWidth = 166;
constexpr int kListMinimumHeight = 300;

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ColumnChooserDialog::ColumnChooserDialog(Core& core, QWidget* parent)
    : QDialog(parent),
      core_(core),
      lists_(new TransferLists(QStringLiteral("可见选项"), QStringLiteral("可选选项"), kListColumnWidth, this)),
      up_(MakeButton(QStringLiteral("↑↑"), "moveUp", this)),
      down_(MakeButton(QStringLiteral("↓↓"), "moveDown", this)),
      hide_(MakeButton(QStringLiteral("=>"), "hideColumn", this)),
      show_(MakeButton(QStringLiteral("<="), "showColumn", this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_(MakeButton(QStringLiteral("取消"), "cancel", this)) {
  setObjectName(QStringLiteral("columnChooser"));
  setWindowTitle(QStringLiteral("字段选择"));
  lists_->Left()->setObjectName(QStringLiteral("shownColumns"));
  lists_->Right()->setObjectName(QStringLiteral("hiddenColumns"));
  const quarnel::ClientSettings settings = core_.Settings();
  lists_->SetEntries(HeadersOf(VisibleDeviceColumns(settings)), HeadersOf(HiddenDeviceColumns(settings)));
  ok_->setDefault(true);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* button : {up_, down_, hide_, show_}) moves->addWidget(button);
  moves->addStretch();
  auto* lists = new QHBoxLayout;
  lists->addWidget(lists_->Left());
  lists->addLayout(moves);
  lists->addWidget(lists_->Right());
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* column = new QVBoxLayout(this);
  column->addLayout(lists);
  column->addLayout(buttons);
  // Room for the column and the list's frame and scroll bar.
  for (QTableView* list : {lists_->Left(), lists_->Right()})
    list->setMinimumSize(kListColumnWidth + 24, kListMinimumHeight);

  connect(up_, &QPushButton::clicked, lists_, &TransferLists::MoveUp);
  connect(down_, &QPushButton::clicked, lists_, &TransferLists::MoveDown);
  connect(hide_, &QPushButton::clicked, lists_, &TransferLists::MoveRight);
  connect(show_, &QPushButton::clicked, lists_, &TransferLists::MoveLeft);
  connect(ok_, &QPushButton::clicked, this, &ColumnChooserDialog::Confirm);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ColumnChooserDialog::Confirm() {
  const QStringList visible = lists_->LeftEntries();
  core_.UpdateSettings([&visible](quarnel::ClientSettings& s) { SetDeviceColumnOrder(s, visible); });
  accept();
}

}  // namespace quarnel::ui
