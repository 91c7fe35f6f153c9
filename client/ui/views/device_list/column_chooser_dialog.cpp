#include "ui/views/device_list/column_chooser_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datacenter/data_center.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/widgets/transfer_lists.h"

namespace quarnel::ui {

namespace {

constexpr int kListColumnWidth = 166;

QPushButton* MakeButton(const QString& text, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ColumnChooserDialog::ColumnChooserDialog(quarnel::DataCenter& dataCenter, QWidget* parent)
    : QDialog(parent),
      dataCenter_(dataCenter),
      lists_(new TransferLists(QStringLiteral("可见选项"), QStringLiteral("可选选项"), kListColumnWidth, this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)) {
  setObjectName(QStringLiteral("390"));
  setWindowTitle(QStringLiteral("字段选择"));
  lists_->Left()->setObjectName(QString::number(kVisibleList));
  lists_->Right()->setObjectName(QString::number(kAvailableList));
  const quarnel::ClientSettings settings = dataCenter_.Settings();
  lists_->SetEntries(HeadersOf(VisibleDeviceColumns(settings)), HeadersOf(HiddenDeviceColumns(settings)));

  QPushButton* up = MakeButton(QStringLiteral("↑↑"), kUpButton, this);
  QPushButton* down = MakeButton(QStringLiteral("↓↓"), kDownButton, this);
  QPushButton* hide = MakeButton(QStringLiteral("=>"), kHideButton, this);
  QPushButton* show = MakeButton(QStringLiteral("<="), kShowButton, this);
  QPushButton* cancel = MakeButton(QStringLiteral("取消"), kCancelButton, this);
  ok_->setDefault(true);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* button : {up, down, hide, show}) moves->addWidget(button);
  moves->addStretch();
  auto* lists = new QHBoxLayout;
  lists->addWidget(lists_->Left());
  lists->addLayout(moves);
  lists->addWidget(lists_->Right());
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addLayout(lists);
  column->addLayout(buttons);
  for (QTableView* list : {lists_->Left(), lists_->Right()}) list->setMinimumSize(kListColumnWidth + 24, 300);

  connect(up, &QPushButton::clicked, lists_, &TransferLists::MoveUp);
  connect(down, &QPushButton::clicked, lists_, &TransferLists::MoveDown);
  connect(hide, &QPushButton::clicked, lists_, &TransferLists::MoveRight);
  connect(show, &QPushButton::clicked, lists_, &TransferLists::MoveLeft);
  connect(ok_, &QPushButton::clicked, this, &ColumnChooserDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* ColumnChooserDialog::Button(Control id) const { return findChild<QPushButton*>(QString::number(id)); }

void ColumnChooserDialog::Confirm() {
  const QStringList visible = lists_->LeftEntries();
  dataCenter_.UpdateSettings([&visible](quarnel::ClientSettings& s) { SetDeviceColumnOrder(s, visible); });
  accept();
}

}  // namespace quarnel::ui
