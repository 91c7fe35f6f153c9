#include "ui/views/device_list/device_list_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/views/device_list/column_chooser_dialog.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_list_proxy.h"
#include "ui/views/operator_views.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/report_table.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/stale_data_banner.h"

namespace quarnel::ui {

namespace {

// The sort selector's items: each sorts on the column of that header.
const QStringList& SortColumns() {
  static const QStringList columns = {QStringLiteral("公司名称"), QStringLiteral("罐号"),
                                      QStringLiteral("工地名称"), QStringLiteral("当前状态"),
                                      QStringLiteral("仪表SN号"), QStringLiteral("当前余量")};
  return columns;
}

}  // namespace

DeviceListView::DeviceListView(Core& core, QWidget* parent, DialogRunner runDialog)
    : QWidget(parent),
      core_(core),
      runDialog_(std::move(runDialog)),
      sortSelector_(new QComboBox),
      chooserButton_(MakeButton(QStringLiteral("筛选"))),
      refreshButton_(MakeButton(QStringLiteral("刷新数据"))),
      list_(new ReportTable),
      model_(new DeviceListModel(this)),
      proxy_(new DeviceListProxy(this)) {
  setObjectName(QStringLiteral("deviceListView"));
  const DialogUnits units(font());
  sortSelector_->addItems(SortColumns());
  sortSelector_->setFixedWidth(units.X(99));
  for (QPushButton* button : {chooserButton_, refreshButton_}) button->setFixedWidth(units.X(50));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  proxy_->setSourceModel(model_);
  list_->setModel(proxy_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(QStringLiteral(" 排序方式：")));
  controls->addWidget(sortSelector_);
  controls->addSpacing(units.X(72));
  controls->addWidget(chooserButton_);
  controls->addSpacing(units.X(15));
  controls->addWidget(refreshButton_);
  controls->addStretch();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, units.Y(4), 0, 0);
  column->addLayout(controls);
  auto* staleBanner = new StaleDataBanner;
  column->addWidget(staleBanner);
  column->addWidget(list_, 1);

  // The larger list font, sorted by company, the columns, then the rows.
  EnlargeFont(*list_, kListFontFactor);
  sortSelector_->setCurrentIndex(0);
  SortBySelector();
  proxy_->sort(0, Qt::AscendingOrder);
  BuildColumns();
  model_->SetSnapshot(core_.Devices());
  connect(&core_, &Core::devicesChanged, model_, &DeviceListModel::SetSnapshot);
  // Whether the rows are current shows in the banner and the rows' colour.
  staleBanner->ShowLink(core_.Devices()->link);
  connect(&core_, &Core::devicesChanged, staleBanner, [this, staleBanner](const quarnel::DeviceSnapshotPtr& devices) {
    staleBanner->ShowLink(devices->link);
    list_->viewport()->update();
  });
  connect(sortSelector_, &QComboBox::currentIndexChanged, this, &DeviceListView::SortBySelector);
  connect(chooserButton_, &QPushButton::clicked, this, &DeviceListView::RunChooser);
  connect(refreshButton_, &QPushButton::clicked, this, [this] { core_.StartDeviceQuery(); });
  connect(list_, &QTableView::doubleClicked, this, &DeviceListView::EditDeviceShownAt);
}

DeviceListView::~DeviceListView() = default;

int DeviceListView::RowCount() const { return proxy_->rowCount(); }

void DeviceListView::SortBySelector() { model_->SetSortColumn(DeviceColumnOf(sortSelector_->currentText())); }

void DeviceListView::BuildColumns() {
  model_->SetColumns(VisibleDeviceColumns(core_.Settings()));
  QHeaderView* header = list_->horizontalHeader();
  header->resizeSection(0, kRunningNumberWidth);
  for (size_t i = 0; i < model_->Columns().size(); ++i)
    header->resizeSection(static_cast<int>(i) + 1,
                          DeviceListColumns()[static_cast<size_t>(model_->Columns()[i])].width);
}

void DeviceListView::RunChooser() {
  const std::unique_ptr<ColumnChooserDialog> chooser = NewColumnChooser();
  if (runDialog_(*chooser) == QDialog::Accepted) BuildColumns();
}

const quarnel::DeviceRow* DeviceListView::DeviceShownAt(const QModelIndex& listIndex) const {
  if (listIndex.model() != proxy_) return nullptr;
  const QModelIndex source = proxy_->mapToSource(listIndex);
  return source.isValid() ? &model_->RowAt(source.row()) : nullptr;
}

std::unique_ptr<DeviceEditDialog> DeviceListView::NewEditorFor(const QModelIndex& listIndex) {
  const quarnel::DeviceRow* device = DeviceShownAt(listIndex);
  if (!device) return nullptr;
  return std::make_unique<DeviceEditDialog>(*device, core_, this);
}

std::unique_ptr<ColumnChooserDialog> DeviceListView::NewColumnChooser() {
  return std::make_unique<ColumnChooserDialog>(core_, this);
}

void DeviceListView::EditDeviceShownAt(const QModelIndex& listIndex) {
  // The editor copies the device at once: the index says which device the
  // operator clicked, whatever the list does while the editor is open.
  const std::unique_ptr<DeviceEditDialog> editor = NewEditorFor(listIndex);
  if (editor) runDialog_(*editor);
}

void DeviceListView::EditMarkedDevice() { EditDeviceShownAt(list_->currentIndex()); }

}  // namespace quarnel::ui
