/*
 * Builds the refill plan page: two filter boxes and an export button above a table sorted through
 * a SortProxy on RefillPlanModel's kSortRole values. Every devicesChanged snapshot goes to
 * ShowDevices, which rebuilds both filter lists and then redraws the model with the chosen filters
 * and the clock's time. A company change rebuilds the site list before redrawing. Export asks for
 * a path and writes the rows in the table's current order, reporting failures through the message
 * shower. The message, path and clock functions fall back to a message box, a CSV save dialog and
 * the system time when empty.
 */
#include "ui/views/refill_plan/refill_plan_view.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/report/csv_file.h"
#include "ui/model/core.h"
#include "ui/model/sort_proxy.h"
#include "ui/views/refill_plan/refill_plan_model.h"
#include "ui/widgets/csv_save_dialog.h"

namespace quarnel::ui {

namespace {

// First entry of each filter box; index 0 means no filter (see Chosen).
const QString kAll = QStringLiteral("全部");

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

QString AskSavePath(QWidget* owner) { return AskCsvSavePath(owner, QString::fromUtf8(refill_plan::kDefaultExportName)); }

// Keeps the chosen entry when the list is made again; "全部" when it is gone.
void Refill(QComboBox& box, const std::vector<std::string>& names) {
  // The list is only rebuilt when its entries change, so a new snapshot with the same names keeps
  // the selection and emits nothing. The signal blocker stops clear and addItems from firing
  // currentIndexChanged, which would re-enter FillFilters and Redraw. When the chosen name is
  // gone, indexOf returns -1 and max turns that into 0, "全部".
  const QString chosen = box.currentText();
  QStringList items;
  for (const std::string& name : names) items << QString::fromStdString(name);
  std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) { return ListCollator().compare(a, b) < 0; });
  QStringList shown{kAll};
  shown << items;
  QStringList before;
  for (int i = 0; i < box.count(); ++i) before << box.itemText(i);
  if (before == shown) return;
  const QSignalBlocker quiet(box);
  box.clear();
  box.addItems(shown);
  box.setCurrentIndex(std::max(0, static_cast<int>(shown.indexOf(chosen))));
}

// Index 0 ("全部") and -1 (an empty box) both give an empty string, which PlanFilter reads as no
// filter.
std::string Chosen(const QComboBox& box) {
  return box.currentIndex() <= 0 ? std::string() : box.currentText().toStdString();
}

}  // namespace

// An empty function argument is replaced by the default, so callers such as tests pass only what
// they want to replace.
RefillPlanView::RefillPlanView(Core& core, QWidget* parent, MessageShower showMessage, SavePathAsker askSavePath,
                               Clock clock)
    : QWidget(parent),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      askSavePath_(askSavePath ? std::move(askSavePath) : SavePathAsker(AskSavePath)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentSecsSinceEpoch(); })),
      company_(new QComboBox(this)),
      site_(new QComboBox(this)),
      exportButton_(new QPushButton(QStringLiteral("导出"), this)),
      table_(new QTableView(this)),
      model_(new RefillPlanModel(this)),
      proxy_(new SortProxy(this)) {
  setObjectName(QStringLiteral("refillPlanView"));
  company_->setObjectName(QStringLiteral("refillPlanCompany"));
  site_->setObjectName(QStringLiteral("refillPlanSite"));
  company_->setMinimumWidth(160);
  site_->setMinimumWidth(160);
  auto* filters = new QHBoxLayout;
  filters->addWidget(new QLabel(QStringLiteral("公司："), this));
  filters->addWidget(company_);
  filters->addSpacing(12);
  filters->addWidget(new QLabel(QStringLiteral("工地："), this));
  filters->addWidget(site_);
  filters->addStretch();
  filters->addWidget(exportButton_);

  // Sorting goes through kSortRole, so times and weights sort as numbers. Starting on the alarm
  // column in ascending order shows the plan's own order.
  proxy_->setSourceModel(model_);
  proxy_->setSortRole(kSortRole);
  table_->setModel(proxy_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(RefillPlanModel::kAlarmAt, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

  auto* page = new QVBoxLayout(this);
  page->addLayout(filters);
  page->addWidget(table_, 1);
  setAutoFillBackground(true);

  // Sites depend on the company, so the site list is rebuilt first; that rebuild is
  // signal-blocked, so the site handler does not redraw a second time.
  connect(company_, &QComboBox::currentIndexChanged, this, [this] {
    FillFilters();
    Redraw();
  });
  connect(site_, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
  connect(exportButton_, &QPushButton::clicked, this, [this] { Export(); });
  connect(&core, &Core::devicesChanged, this, [this](const quarnel::DeviceSnapshotPtr& s) { ShowDevices(s); });
  // The connection only reports later snapshots, so the current one is shown now.
  ShowDevices(core.Devices());
}

void RefillPlanView::ShowDevices(quarnel::DeviceSnapshotPtr snapshot) {
  snapshot_ = std::move(snapshot);
  FillFilters();
  Redraw();
}

void RefillPlanView::FillFilters() {
  // Without a snapshot the lists are left as they are; Redraw still runs and shows an empty plan.
  if (!snapshot_) return;
  Refill(*company_, refill_plan::Companies(*snapshot_));
  Refill(*site_, refill_plan::Sites(*snapshot_, Chosen(*company_)));
}

void RefillPlanView::Redraw() {
  // The clock is read at every redraw, so urgencies and relative times reflect the moment of the
  // last redraw.
  model_->Show(snapshot_, {Chosen(*company_), Chosen(*site_)}, clock_());
  table_->resizeColumnsToContents();
}

int RefillPlanView::TankCount() const { return model_->rowCount(); }

int RefillPlanView::DueWithin24Hours() const { return refill_plan::DueWithin24Hours(model_->Plan()); }

int RefillPlanView::Forecasts() const {
  const auto& plan = model_->Plan();
  return static_cast<int>(
      std::count_if(plan.begin(), plan.end(), [](const auto& row) { return row.device->forecast.available; }));
}

QString RefillPlanView::ExportPlan(const QString& path) const {
  std::vector<refill_plan::PlanRow> shown;
  for (int r = 0; r < proxy_->rowCount(); ++r)
    shown.push_back(model_->Plan()[static_cast<size_t>(proxy_->mapToSource(proxy_->index(r, 0)).row())]);
  const auto rows = refill_plan::ExportRows(shown, model_->Now());
  // The path is encoded for the local file system; WriteCsvFile's text is empty on success,
  // otherwise the failure reason.
  return QString::fromStdString(quarnel::WriteCsvFile(QFile::encodeName(path).toStdString(), rows));
}

void RefillPlanView::Export() {
  // An empty plan gets a message instead of a save dialog.
  if (model_->rowCount() == 0) {
    showMessage_(this, QStringLiteral("没有补料计划数据"));
    return;
  }
  const QString path = askSavePath_(window());
  // An empty path means the dialog was cancelled; nothing is written or shown.
  if (path.isEmpty()) return;
  if (const QString reason = ExportPlan(path); !reason.isEmpty())
    showMessage_(this, QStringLiteral("报表导出失败：") + reason);
}

}  // namespace quarnel::ui
