/*
 * Builds the device management page and wires three layers together: a DeviceListModel holding the
 * core's device snapshot, a DeviceListProxy over it that sorts on column 0 and filters by the
 * search text, and a ReportTable that shows the proxy. Each devicesChanged snapshot from Core goes
 * straight into the model. The sort selector, column chooser, search field and export button each
 * act on one of these three layers. Column widths and order come first from the font, then from a
 * ColumnLayoutStore once KeepColumnLayoutIn supplies one; the applyingLayout_ flag stops the
 * view's own header changes from being stored as the operator's.
 */
#include "ui/views/device_list/device_list_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/views/device_list/column_chooser_dialog.h"
#include "ui/views/device_list/column_layout_store.h"
#include "ui/views/device_list/device_column_widths.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_csv.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_list_proxy.h"
#include "ui/views/operator_views.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/report_table.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/stale_data_banner.h"
#include "ui/widgets/csv_save_dialog.h"

namespace quarnel::ui {

namespace {

// The sort selector's items: each sorts on the column of that header.
const QStringList& SortColumns() {
  // SortBySelector turns the shown text back into a catalogue column with DeviceColumnOf, so each
  // item must be a header the catalogue knows. The first item is the sort the view starts with.
  static const QStringList columns = {QStringLiteral("公司名称"), QStringLiteral("罐号"),
                                      QStringLiteral("工地名称"), QStringLiteral("当前状态"),
                                      QStringLiteral("仪表SN号"), QStringLiteral("当前余量")};
  return columns;
}

// The settings group under which the column layout is stored.
const QString kLayoutGroup = QStringLiteral("DeviceList");

QString AskSavePath(QWidget* owner) { return AskCsvSavePath(owner, kDeviceListExportName); }

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

}  // namespace

// The widgets are made without a parent and are taken over by the layouts below; the model and the
// proxy are owned by the view itself.
DeviceListView::DeviceListView(Core& core, QWidget* parent, DialogRunner runDialog)
    : QWidget(parent),
      core_(core),
      runDialog_(std::move(runDialog)),
      sortSelector_(new QComboBox),
      chooserButton_(MakeButton(QStringLiteral("筛选"))),
      refreshButton_(MakeButton(QStringLiteral("刷新数据"))),
      filterEdit_(new QLineEdit),
      exportButton_(MakeButton(QStringLiteral("导出列表"))),
      askSavePath_(AskSavePath),
      showMessage_(ShowMessageBox),
      list_(new ReportTable),
      model_(new DeviceListModel(this)),
      proxy_(new DeviceListProxy(this)) {
  setObjectName(QStringLiteral("deviceListView"));
  // Fixed widths are given in dialog units of the view's font, so they grow with a larger font.
  const DialogUnits units(font());
  sortSelector_->addItems(SortColumns());
  sortSelector_->setFixedWidth(units.X(99));
  for (QPushButton* button : {chooserButton_, refreshButton_, exportButton_}) button->setFixedWidth(units.X(50));
  filterEdit_->setClearButtonEnabled(true);
  filterEdit_->setMinimumWidth(units.X(90));
  filterEdit_->setPlaceholderText(QStringLiteral("罐号、工地、公司或电话"));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The list shows the proxy, never the model, so every list index must be mapped through the
  // proxy to reach a device.
  proxy_->setSourceModel(model_);
  list_->setModel(proxy_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(QStringLiteral(" 排序方式：")));
  controls->addWidget(sortSelector_);
  controls->addSpacing(units.X(72));
  controls->addWidget(chooserButton_);
  controls->addSpacing(units.X(15));
  controls->addWidget(refreshButton_);
  controls->addSpacing(units.X(15));
  controls->addWidget(exportButton_);
  controls->addStretch();
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(QStringLiteral(" 查找：")));
  search->addWidget(filterEdit_);
  search->addStretch();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, units.Y(4), 0, 0);
  column->addLayout(controls);
  column->addLayout(search);
  auto* staleBanner = new StaleDataBanner;
  column->addWidget(staleBanner);
  column->addWidget(list_, 1);

  // The larger list font, sorted by company, the columns, then the rows.
  EnlargeFont(*list_, kListFontFactor);
  // The sort value is set by hand here because the selector's signal is connected only further
  // down. Both it and the sort order are in place before the first rows arrive.
  sortSelector_->setCurrentIndex(0);
  SortBySelector();
  proxy_->sort(0, Qt::AscendingOrder);
  // The columns are set before the first snapshot, so the model starts with its final column set.
  BuildColumns();
  model_->SetSnapshot(core_.Devices());
  // Every later snapshot replaces the model's, and the model works out which rows and cells
  // changed.
  connect(&core_, &Core::devicesChanged, model_, &DeviceListModel::SetSnapshot);
  // Whether the rows are current shows in the banner and the rows' colour.
  staleBanner->ShowLink(core_.Devices()->link);
  connect(&core_, &Core::devicesChanged, staleBanner, [this, staleBanner](const quarnel::DeviceSnapshotPtr& devices) {
    staleBanner->ShowLink(devices->link);
    // Repaints the visible rows, since a change of link state alone may change their colour
    // without any cell changing.
    list_->viewport()->update();
  });
  // Changing the selector changes only column 0's sort value in the model; the proxy stays sorted
  // on column 0.
  connect(sortSelector_, &QComboBox::currentIndexChanged, this, &DeviceListView::SortBySelector);
  connect(chooserButton_, &QPushButton::clicked, this, &DeviceListView::RunChooser);
  // Only starts the query; the new rows come back later through devicesChanged.
  connect(refreshButton_, &QPushButton::clicked, this, [this] { core_.StartDeviceQuery(); });
  connect(list_, &QTableView::doubleClicked, this, &DeviceListView::EditDeviceShownAt);
  connect(filterEdit_, &QLineEdit::textChanged, proxy_, &DeviceListProxy::SetFilterText);
  connect(exportButton_, &QPushButton::clicked, this, &DeviceListView::Export);
  // Lets the view see Enter on the list before the table handles it; see eventFilter.
  list_->installEventFilter(this);
  QHeaderView* header = list_->horizontalHeader();
  header->setSectionsMovable(true);
  // Resizing or moving a header section stores the whole layout, unless ApplyColumnWidths is the
  // one changing it.
  connect(header, &QHeaderView::sectionResized, this, &DeviceListView::RememberColumnLayout);
  connect(header, &QHeaderView::sectionMoved, this, &DeviceListView::RememberColumnLayout);
}

DeviceListView::~DeviceListView() = default;

// Counts the rows as shown, after the filter.
int DeviceListView::RowCount() const { return proxy_->rowCount(); }

void DeviceListView::SortBySelector() { model_->SetSortColumn(DeviceColumnOf(sortSelector_->currentText())); }

void DeviceListView::BuildColumns() {
  model_->SetColumns(VisibleDeviceColumns(core_.Settings()));
  ApplyColumnWidths();
}

// Widths from the list's font, then those the operator left, then the
// exact layout left for this set of columns.
void DeviceListView::ApplyColumnWidths() {
  applyingLayout_ = true;
  QHeaderView* header = list_->horizontalHeader();
  const QFontMetrics metrics(list_->font());
  const QStringList headers = HeadersOf(model_->Columns());
  // Puts each logical section back at the visual place of its own index. This undoes any moves
  // made under the previous column set before widths and a stored layout are applied.
  for (int visual = 0; visual < header->count(); ++visual) header->moveSection(header->visualIndex(visual), visual);
  header->resizeSection(0, RunningNumberColumnWidth(metrics));
  for (int i = 0; i < headers.size(); ++i) {
    // A width the store keeps for this header wins over the one measured from the font; without a
    // store, every column gets the measured width.
    const std::optional<int> kept = layoutStore_ ? layoutStore_->WidthOf(headers[i]) : std::nullopt;
    header->resizeSection(i + 1, kept.value_or(DeviceColumnWidth(headers[i], metrics)));
  }
  // The running number's header is named too, so the stored order and widths are matched to
  // exactly the columns now shown.
  if (layoutStore_) layoutStore_->Restore(*header, QStringList{RunningNumberHeader()} + headers);
  applyingLayout_ = false;
}

void DeviceListView::RememberColumnLayout() {
  // Ignores the header signals that ApplyColumnWidths itself causes, and does nothing until a
  // store is given.
  if (applyingLayout_ || !layoutStore_) return;
  layoutStore_->Remember(*list_->horizontalHeader(), QStringList{RunningNumberHeader()} + HeadersOf(model_->Columns()));
}

void DeviceListView::KeepColumnLayoutIn(QSettings& settings) {
  layoutStore_ = std::make_unique<ColumnLayoutStore>(settings, kLayoutGroup);
  // Applied at once so the layout the settings hold takes effect.
  ApplyColumnWidths();
}

bool DeviceListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and Enter open the editor of the current row and are consumed, so the table does not
    // act on them as well.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EditMarkedDevice();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DeviceListView::Export() {
  const QString path = askSavePath_(window());
  // An empty path means the operator cancelled.
  if (path.isEmpty()) return;
  // ExportShownTable returns an empty text on success and the reason otherwise; only a failure is
  // reported.
  if (const QString reason = ExportShownTable(path, *list_); !reason.isEmpty())
    showMessage_(this, QStringLiteral("导出列表失败：") + reason);
}

bool DeviceListView::EditDeviceWithId(const QString& instrumentId) {
  const int modelRow = model_->RowOf(instrumentId.toStdString());
  if (modelRow < 0) return false;
  // An invalid proxy index means the filter hides the device.
  QModelIndex shown = proxy_->mapFromSource(model_->index(modelRow, 0));
  if (!shown.isValid()) {
    // Clearing the text refilters the proxy through the textChanged connection, so the mapping is
    // tried once more.
    filterEdit_->clear();
    shown = proxy_->mapFromSource(model_->index(modelRow, 0));
    if (!shown.isValid()) return false;
  }
  // The row becomes current and the only selection, so a later Enter edits the same device.
  list_->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list_->scrollTo(shown);
  EditDeviceShownAt(shown);
  return true;
}

void DeviceListView::RunChooser() {
  const std::unique_ptr<ColumnChooserDialog> chooser = NewColumnChooser();
  // The columns are rebuilt, with the visible ones read from the settings again, only when the
  // chooser is accepted.
  if (runDialog_(*chooser) == QDialog::Accepted) BuildColumns();
}

const quarnel::DeviceRow* DeviceListView::DeviceShownAt(const QModelIndex& listIndex) const {
  // An index from any other model shows no device.
  if (listIndex.model() != proxy_) return nullptr;
  const QModelIndex source = proxy_->mapToSource(listIndex);
  // The pointer refers into the model's current snapshot, so it is only good until the next
  // snapshot replaces that one.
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
  // No editor is opened when the index shows no device.
  if (editor) runDialog_(*editor);
}

// Uses the current index rather than the selection, so with several rows selected only the marked
// one is edited.
void DeviceListView::EditMarkedDevice() { EditDeviceShownAt(list_->currentIndex()); }

}  // namespace quarnel::ui
