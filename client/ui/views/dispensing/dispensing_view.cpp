#include "ui/views/dispensing/dispensing_view.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "ui/views/dispensing/dispensing_export.h"
#include "ui/views/dispensing/dispensing_query.h"
#include "ui/views/dispensing/dispensing_table_model.h"
#include "ui/views/dispensing/list_font.h"
#include "ui/views/tour_wait.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/report_table.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

constexpr int kTourWaitLimitMs = 30000;
// The tour asks for the last seven days, today included.
constexpr int kTourDays = 7;

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

QString AskSavePath(QWidget* owner) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("CSV Files (*.csv)"));
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(dispensing::kDefaultExportName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

DispensingView::DispensingView(quarnel::DataCenter& dataCenter, QWidget* parent, MessageShower showMessage,
                   SavePathAsker askSavePath)
    : QWidget(parent),
      dataCenter_(dataCenter),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      askSavePath_(askSavePath ? std::move(askSavePath) : SavePathAsker(AskSavePath)),
      table_(new ReportTable),
      model_(new DispensingTableModel(this)) {
  setObjectName(QStringLiteral("365"));
  const DialogUnits units(font());
  firstDay_ = MakeDatePicker(units.X(52), nullptr, QString::number(kFirstDay));
  lastDay_ = MakeDatePicker(units.X(52), nullptr, QString::number(kLastDay));
  // Day labels need a first day even for an answer that comes before this
  // view's first query.
  startDay_ = firstDay_->date();

  auto* controls = new QHBoxLayout;
  controls->setSpacing(units.X(5));
  controls->addWidget(new QLabel(QStringLiteral("打料开始时间")));
  controls->addWidget(firstDay_);
  controls->addWidget(new QLabel(QStringLiteral("打料结束时间")));
  controls->addWidget(lastDay_);
  const std::pair<int, const char*> buttons[] = {
      {kQueryButton, "查询"}, {kRefreshButton, "刷新"}, {kExportButton, "报表导出"}};
  for (const auto& [id, text] : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QString::number(id));
    button->setMinimumWidth(units.X(50));
    controls->addSpacing(units.X(5));
    controls->addWidget(button);
  }
  controls->addStretch();

  table_->setObjectName(QString::number(kReportList));
  table_->setModel(model_);
  table_->setShowGrid(true);
  table_->setFont(dispensing::ListFont(font()));
  table_->horizontalHeader()->setMinimumSectionSize(kNumberWidth);
  table_->horizontalHeader()->setDefaultSectionSize(kDayWidth);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, units.Y(4), 0, 0);
  page->setSpacing(units.Y(2));
  page->addLayout(controls);
  page->addWidget(table_, 1);

  connect(Button(kQueryButton), &QPushButton::clicked, this, &DispensingView::Query);
  connect(Button(kRefreshButton), &QPushButton::clicked, this, &DispensingView::Redraw);
  connect(Button(kExportButton), &QPushButton::clicked, this, &DispensingView::Export);
}

QPushButton* DispensingView::Button(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void DispensingView::Query() {
  const QDate first = firstDay_->date();
  // Stored before any check: the labels of the next redraw follow it.
  startDay_ = first;
  const int days = dispensing::DayCount(first, lastDay_->date());
  if (const QString refusal = dispensing::RangeRefusal(days); !refusal.isEmpty()) {
    showMessage_(this, refusal);
    return;
  }
  if (dataCenter_.RefreshDevices(0) != 1) return;
  const std::vector<uint8_t> request = dispensing::QueryBytes(first, days, dataCenter_.Devices());
  dataCenter_.SendCommand(pelmark::CMD_DISPENSING_SUMMARY, request.data(), static_cast<int>(request.size()));
}

void DispensingView::Redraw() {
  model_->Show(copy_, startDay_);
  // Day columns take the default width as they are made.
  QHeaderView& header = *table_->horizontalHeader();
  if (model_->columnCount() > 1) {
    header.resizeSection(0, kNumberWidth);
    header.resizeSection(1, kTankWidth);
  }
}

void DispensingView::OnNotification(int message) {
  if (message != quarnel::NOTIFY_DISPENSING) return;
  copy_ = dataCenter_.Read([](const quarnel::ModelState& model) { return dispensing::CopyOf(*model.dispensing); });
  ++answers_;
  Redraw();
}

void DispensingView::Export() {
  if (copy_.Empty()) {
    showMessage_(this, QStringLiteral("没有打料数据信息"));
    return;
  }
  const QString path = askSavePath_(window());
  if (path.isEmpty()) return;
  if (const QString reason = ExportTable(path); !reason.isEmpty())
    showMessage_(this, QStringLiteral("报表导出失败：") + reason);
}

QString DispensingView::ExportTable(const QString& path) const { return dispensing::ExportTo(path, copy_, startDay_); }

// Waits for the device list (the query names its tanks), then asks for the
// last seven days as an operator would and waits for the answer.
void DispensingView::Tour(TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      this, kTourWaitLimitMs, [this] { return dataCenter_.RefreshDevices(0) == 1 && !dataCenter_.Devices().empty(); },
      [this, &guide, done](bool) {
        const QDate today = QDate::currentDate();
        firstDay_->setDate(today.addDays(1 - kTourDays));
        lastDay_->setDate(today);
        const int answersBefore = answers_;
        Button(kQueryButton)->click();
        TourWaitUntil(
            this, kTourWaitLimitMs, [this, answersBefore] { return answers_ != answersBefore; },
            [this, &guide, done](bool answered) { TourExport(guide, done, answered); });
      });
}

// Reports the table once the answer is in, and exports it into the working
// folder.
void DispensingView::TourExport(TourGuide& guide, std::function<void()> done, bool answered) {
  guide.Report(QStringLiteral("view 打料统计: %1 rows, %2 days").arg(copy_.rows).arg(copy_.days));
  if (!answered) {
    guide.Fail(6, QStringLiteral("no dispensing answer within 30 s"));
  } else if (copy_.Empty()) {
    guide.Fail(6, QStringLiteral("the dispensing answer holds no data to export"));
  } else {
    const QString path = QDir(guide.WorkingFolder()).filePath(dispensing::kDefaultExportName);
    if (const QString reason = ExportTable(path); reason.isEmpty())
      guide.Report(QStringLiteral("exported %1").arg(path));
    else
      guide.Fail(6, QStringLiteral("export to %1 failed: %2").arg(path, reason));
  }
  done();
}

}  // namespace quarnel::ui
