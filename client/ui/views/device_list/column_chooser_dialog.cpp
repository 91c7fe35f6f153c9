#include "ui/views/device_list/column_chooser_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datacenter/data_center.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/transfer_lists.h"

namespace quarnel::ui {

ColumnChooserDialog::ColumnChooserDialog(quarnel::DataCenter& dataCenter, QWidget* parent)
    : QDialog(parent),
      dataCenter_(dataCenter),
      lists_(new TransferLists({.leftCaption = QStringLiteral("可见选项"),
                                .rightCaption = QStringLiteral("可选选项"),
                                .columnWidth = 166,
                                .listHeight = 300,
                                .toRightText = QStringLiteral("=>"),
                                .toLeftText = QStringLiteral("<="),
                                .orderButtons = true},
                               this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)) {
  setObjectName(QStringLiteral("390"));
  setWindowTitle(QStringLiteral("字段选择"));
  lists_->Left()->setObjectName(QString::number(kVisibleList));
  lists_->Right()->setObjectName(QString::number(kAvailableList));
  lists_->UpButton()->setObjectName(QString::number(kUpButton));
  lists_->DownButton()->setObjectName(QString::number(kDownButton));
  lists_->ToRightButton()->setObjectName(QString::number(kHideButton));
  lists_->ToLeftButton()->setObjectName(QString::number(kShowButton));
  const quarnel::ClientSettings settings = dataCenter_.Settings();
  lists_->SetEntries(HeadersOf(VisibleDeviceColumns(settings)), HeadersOf(HiddenDeviceColumns(settings)));

  QPushButton* cancel = MakeButton(QStringLiteral("取消"), this, QString::number(kCancelButton));
  ok_->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(lists_);
  column->addLayout(buttons);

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
