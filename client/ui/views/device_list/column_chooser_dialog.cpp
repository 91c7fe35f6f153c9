/*
 * Builds the device list's column chooser as two transfer lists: the shown columns on the left in
 * their current order, and the hidden ones on the right in catalogue order, both read from the
 * core's settings when the dialog is built. The up, down, hide and show accessors only hand out
 * the transfer lists' own buttons. Only the OK path writes back. Confirm passes the left list's
 * headers to SetDeviceColumnOrder inside the core's UpdateSettings, then accepts. Cancel rejects
 * and leaves the settings untouched.
 */
#include "ui/views/device_list/column_chooser_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/transfer_lists.h"

namespace quarnel::ui {

ColumnChooserDialog::ColumnChooserDialog(Core& core, QWidget* parent)
    : QDialog(parent),
      core_(core),
      lists_(new TransferLists({.leftCaption = QStringLiteral("可见选项"),
                                .rightCaption = QStringLiteral("可选选项"),
                                .columnWidth = 166,
                                .listHeight = 300,
                                .toRightText = QStringLiteral("=>"),
                                .toLeftText = QStringLiteral("<="),
                                .orderButtons = true},
                               this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_(MakeButton(QStringLiteral("取消"), this)) {
  setWindowTitle(QStringLiteral("字段选择"));
  // The settings are a copy taken once, so the lists do not follow any settings change made while
  // the dialog is open.
  const quarnel::ClientSettings settings = core_.Settings();
  lists_->SetEntries(HeadersOf(VisibleDeviceColumns(settings)), HeadersOf(HiddenDeviceColumns(settings)));
  ok_->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* column = new QVBoxLayout(this);
  column->addWidget(lists_);
  column->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, &ColumnChooserDialog::Confirm);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* ColumnChooserDialog::UpButton() const { return lists_->UpButton(); }
QPushButton* ColumnChooserDialog::DownButton() const { return lists_->DownButton(); }
QPushButton* ColumnChooserDialog::HideButton() const { return lists_->ToRightButton(); }
QPushButton* ColumnChooserDialog::ShowButton() const { return lists_->ToLeftButton(); }

void ColumnChooserDialog::Confirm() {
  const QStringList visible = lists_->LeftEntries();
  // Each header on the left becomes position 1, 2, 3 … in list order, and every column not on the
  // left gets -1, so moving a column to the right hides it.
  core_.UpdateSettings([&visible](quarnel::ClientSettings& s) { SetDeviceColumnOrder(s, visible); });
  accept();
}

}  // namespace quarnel::ui
