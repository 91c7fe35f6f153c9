/*
 * The dispensing page: two date pickers and query, refresh and export buttons above a table whose
 * first two columns are frozen. Query checks the picked range and asks the core for it. When that
 * request ends with an answer, ShowAnswer stores a copy, and Redraw hands it to the model with
 * startDay_, the first day of the latest query. Refresh only redraws that copy, and Export writes
 * it to a file, so both show the last answer rather than the current pickers. Messages and the
 * save path go through callbacks, which default to a message box and the CSV save dialog.
 */
#include "ui/views/dispensing/dispensing_view.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/views/dispensing/dispensing_export.h"
#include "ui/views/dispensing/dispensing_query.h"
#include "ui/views/dispensing/dispensing_table_model.h"
#include "ui/views/dispensing/frozen_columns_table.h"
#include "ui/views/dispensing/list_font.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/report_table.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/csv_save_dialog.h"

namespace quarnel::ui {

namespace {

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

QString AskSavePath(QWidget* owner) { return AskCsvSavePath(owner, dispensing::kDefaultExportName); }

}  // namespace

// A null callback falls back to its default. table_ is made without a parent and becomes the
// view's child when the page layout takes it.
DispensingView::DispensingView(Core& core, QWidget* parent, MessageShower showMessage, SavePathAsker askSavePath)
    : QWidget(parent),
      core_(core),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      askSavePath_(askSavePath ? std::move(askSavePath) : SavePathAsker(AskSavePath)),
      table_(new FrozenColumnsTable(2)),
      model_(new DispensingTableModel(this)) {
  // The main frame knows its views by their dialog ids.
  setObjectName(QStringLiteral("dispensingView"));
  // Dialog units follow the widget's font, so every spacing and width below scales with it.
  const DialogUnits units(font());
  firstDay_ = MakeDatePicker(units.X(52));
  lastDay_ = MakeDatePicker(units.X(52));
  queryButton_ = MakeButton(QStringLiteral("查询"));
  refreshButton_ = MakeButton(QStringLiteral("刷新"));
  exportButton_ = MakeButton(QStringLiteral("报表导出"));
  // Day labels need a first day even for an answer that comes before this
  // view's first query.
  startDay_ = firstDay_->date();

  auto* controls = new QHBoxLayout;
  controls->setSpacing(units.X(5));
  controls->addWidget(new QLabel(QStringLiteral("打料开始时间")));
  controls->addWidget(firstDay_);
  controls->addWidget(new QLabel(QStringLiteral("打料结束时间")));
  controls->addWidget(lastDay_);
  for (QPushButton* button : {queryButton_, refreshButton_, exportButton_}) {
    button->setMinimumWidth(units.X(50));
    controls->addSpacing(units.X(5));
    controls->addWidget(button);
  }
  controls->addStretch();

  // model_ is owned by this view through its parent, and table_ reads from it.
  table_->setModel(model_);
  table_->setShowGrid(true);
  table_->FrozenPart()->setShowGrid(true);
  table_->setFont(dispensing::ListFont(font()));
  // No column can be made narrower than the row-number column, and new day columns start at the
  // day width.
  table_->horizontalHeader()->setMinimumSectionSize(kNumberWidth);
  table_->horizontalHeader()->setDefaultSectionSize(kDayWidth);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, units.Y(4), 0, 0);
  page->setSpacing(units.Y(2));
  page->addLayout(controls);
  page->addWidget(table_, 1);

  connect(queryButton_, &QPushButton::clicked, this, &DispensingView::Query);
  connect(refreshButton_, &QPushButton::clicked, this, &DispensingView::Redraw);
  connect(exportButton_, &QPushButton::clicked, this, &DispensingView::Export);
}

// Looks at the core's device list, not at the shown answer.
bool DispensingView::HasTanks() const { return !core_.Devices()->rows.empty(); }

void DispensingView::Query() {
  const QDate first = firstDay_->date();
  // Stored before any check: the labels of the next redraw follow it.
  startDay_ = first;
  const int days = dispensing::DayCount(first, lastDay_->date());
  if (const QString refusal = dispensing::RangeRefusal(days); !refusal.isEmpty()) {
    showMessage_(this, refusal);
    return;
  }
  // Counts the requests not yet ended; QueryEnded lowers it whether or not an answer came.
  ++pendingQueries_;
  Request* request = core_.QueryDispensing(dispensing::RequestRange(first, days));
  connect(request, &Request::ended, this, &DispensingView::QueryEnded);
}

// Without an answer the table stays as it was: the core has already
// reported why in the status list.
void DispensingView::QueryEnded(const quarnel::RequestEnd& end) {
  --pendingQueries_;
  if (end.Answered() && end.dispensing) ShowAnswer(*end.dispensing);
}

void DispensingView::ShowAnswer(const quarnel::DispensingTable& table) {
  copy_ = dispensing::CopyOf(table);
  // Counts every answer shown, including answers passed in directly rather than through a query.
  ++answers_;
  Redraw();
}

void DispensingView::Redraw() {
  // Show rebuilds every row and column, so the widths below must be set again after it.
  model_->Show(copy_, startDay_);
  // Day columns take the default width as they are made; the totals take
  // what their sums need.
  QHeaderView& header = *table_->horizontalHeader();
  // Columns 0 and 1 get fixed widths for the row number and the tank name.
  if (model_->columnCount() > 1) {
    header.resizeSection(0, kNumberWidth);
    header.resizeSection(1, kTankWidth);
  }
  // With D days the sums column is D + 2; 45 days give column 47.
  if (copy_.days > 0) table_->resizeColumnToContents(copy_.days + 2);
}

void DispensingView::Export() {
  if (copy_.Empty()) {
    showMessage_(this, QStringLiteral("没有打料数据信息"));
    return;
  }
  // window() makes the dialog's owner the top-level window rather than this page.
  const QString path = askSavePath_(window());
  // An empty path ends the export with no message.
  if (path.isEmpty()) return;
  if (const QString reason = ExportTable(path); !reason.isEmpty())
    showMessage_(this, QStringLiteral("报表导出失败：") + reason);
}

// Uses the same copy and first day as the table, so the file's day labels match the shown ones.
QString DispensingView::ExportTable(const QString& path) const { return dispensing::ExportTo(path, copy_, startDay_); }

}  // namespace quarnel::ui
