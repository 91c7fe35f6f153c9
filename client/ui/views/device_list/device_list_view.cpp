#include "ui/views/device_list/device_list_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/column_chooser_dialog.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/tour_wait.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/report_table.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

constexpr int kTourWaitLimitMs = 30000;

const QStringList& SortColumns() {
  static const QStringList columns = {QStringLiteral("公司名称"), QStringLiteral("罐号"),
                                      QStringLiteral("工地名称"), QStringLiteral("当前状态"),
                                      QStringLiteral("仪表SN号"), QStringLiteral("当前余量")};
  return columns;
}

}  // namespace

DeviceListView::DeviceListView(quarnel::DataCenter& dataCenter, QWidget* parent, DialogRunner runDialog)
    : QWidget(parent),
      dataCenter_(dataCenter),
      runDialog_(std::move(runDialog)),
      source_(dataCenter.Store()),
      sortSelector_(new QComboBox),
      chooserButton_(MakeButton(QStringLiteral("筛选"), nullptr, QString::number(kChooserButton))),
      refreshButton_(MakeButton(QStringLiteral("刷新数据"), nullptr, QString::number(kRefreshButton))),
      list_(new ReportTable),
      model_(new DeviceListModel(this)) {
  setObjectName(QStringLiteral("360"));
  const DialogUnits units(font());
  sortSelector_->setObjectName(QString::number(kSortSelector));
  sortSelector_->addItems(SortColumns());
  sortSelector_->setFixedWidth(units.X(99));
  for (QPushButton* button : {chooserButton_, refreshButton_}) button->setFixedWidth(units.X(50));
  list_->setObjectName(QString::number(kList));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setModel(model_);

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
  column->addWidget(list_, 1);

  // The first update: the larger list font, sort by company, columns and
  // rows, then the timer.
  EnlargeFont(*list_, kListFontFactor);
  sortSelector_->setCurrentIndex(0);
  BuildColumnsAndRows();
  connect(sortSelector_, &QComboBox::currentIndexChanged, this, [this] { RefreshRows(); });
  connect(chooserButton_, &QPushButton::clicked, this, &DeviceListView::RunChooser);
  connect(refreshButton_, &QPushButton::clicked, this, [this] { dataCenter_.RefreshDevices(1); });
  connect(list_, &QTableView::doubleClicked, this, [this] { EditMarkedDevice(); });
  connect(&timer_, &QTimer::timeout, this, &DeviceListView::OnTimer);
  timer_.start(kRefreshMs);
}

int DeviceListView::RowCount() const { return model_->rowCount(); }

std::string DeviceListView::OrderColumn() const { return sortSelector_->currentText().toStdString(); }

void DeviceListView::BuildColumnsAndRows() {
  model_->SetColumns(VisibleDeviceColumns(dataCenter_.Settings()));
  QHeaderView* header = list_->horizontalHeader();
  header->resizeSection(0, kRunningNumberWidth);
  for (size_t i = 0; i < model_->Columns().size(); ++i)
    header->resizeSection(static_cast<int>(i) + 1, DeviceListColumns()[static_cast<size_t>(model_->Columns()[i])].width);
  model_->SetRows(source_.Read(OrderColumn()));
}

void DeviceListView::RefreshRows() {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  int first = -1;
  for (const QModelIndex& index : selected) first = first < 0 ? index.row() : std::min(first, index.row());
  if (!refreshEnabled_) return;
  std::optional<std::vector<quarnel::DeviceRecord>> rows = source_.ReadIfChanged(OrderColumn());
  if (!rows) return;  // the table has not changed since the last read
  model_->SetRows(std::move(*rows));
  // The rows are replaced in place, so the selection and the scroll position
  // stay; only a row that has gone takes the selection with it.
  if (first >= 0 && first < model_->rowCount() && !list_->selectionModel()->isRowSelected(first, {})) {
    list_->selectionModel()->select(model_->index(first, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->selectionModel()->setCurrentIndex(model_->index(first, 0), QItemSelectionModel::NoUpdate);
  }
}

void DeviceListView::OnTimer() {
  if (dataCenter_.RefreshDevices(0) != 0) RefreshRows();
}

void DeviceListView::OnNotification(int message) {
  if (message == quarnel::NOTIFY_DEVICE_INFO) RefreshRows();
}

void DeviceListView::RunChooser() {
  ColumnChooserDialog chooser(dataCenter_, this);
  if (runDialog_(chooser) == QDialog::Accepted) BuildColumnsAndRows();
}

void DeviceListView::EditMarkedDevice() {
  const QModelIndex mark = list_->currentIndex();
  if (!mark.isValid()) return;
  // The row as the table holds it now; the list shows the same rows.
  std::vector<quarnel::DeviceRecord> rows = source_.Read(OrderColumn());
  model_->SetRows(rows);
  if (mark.row() >= static_cast<int>(rows.size())) return;
  refreshEnabled_ = false;
  DeviceEditDialog editor(rows[static_cast<size_t>(mark.row())], dataCenter_, this);
  runDialog_(editor);
  refreshEnabled_ = true;
}

// Waits for the device rows (or until the wait is over).
void DeviceListView::Tour(TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      this, kTourWaitLimitMs,
      [this] {
        RefreshRows();
        return RowCount() > 0;
      },
      [this, &guide, done](bool) { TourShow(guide, done); });
}

// Reports the rows and saves pictures of the column chooser and of the
// editor of the first row.
void DeviceListView::TourShow(TourGuide& guide, std::function<void()> done) {
  guide.Report(QStringLiteral("view 设备管理: %1 rows").arg(RowCount()));
  ColumnChooserDialog chooser(dataCenter_, this);
  chooser.show();
  guide.Save(chooser, QStringLiteral("设备管理-字段选择"));
  chooser.reject();
  if (RowCount() > 0) {
    list_->setCurrentIndex(model_->index(0, 0));
    DeviceEditDialog editor(model_->Rows().front(), dataCenter_, this);
    editor.show();
    guide.Save(editor, QStringLiteral("设备管理-新增修改"));
    editor.reject();
  }
  done();
}

}  // namespace quarnel::ui
