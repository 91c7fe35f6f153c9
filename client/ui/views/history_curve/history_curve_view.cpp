#include "ui/views/history_curve/history_curve_view.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "protocol/gbk_text.h"
#include "ui/views/history_curve/history_query.h"
#include "ui/views/history_curve/y_axis_maximum.h"
#include "ui/views/tour_wait.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

constexpr int kTourWaitLimitMs = 30000;
// Room for every value up to INT32_MAX.
constexpr int kYMaxDigits = 10;

QTimeEdit* TimePicker(int id, int width) {
  auto* picker = new QTimeEdit(QTime::currentTime());
  picker->setObjectName(QString::number(id));
  picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  picker->setMinimumWidth(width);
  return picker;
}

QPushButton* Button(int id, const QString& text, int width) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::number(id));
  button->setMinimumWidth(width);
  return button;
}

}  // namespace

HistoryCurveView::HistoryCurveView(quarnel::DataCenter& dataCenter, QWidget* parent)
    : QScrollArea(parent),
      dataCenter_(dataCenter),
      page_(new CurvePage([this] { return CurrentCurve(); })),
      tankList_(new PopupAnnouncingComboBox),
      yMaxEdit_(new QLineEdit) {
  setObjectName(QStringLiteral("312"));
  const DialogUnits units(font());
  tankList_->setObjectName(QString::number(kTankList));
  tankList_->setMinimumWidth(units.X(53));
  startDate_ = MakeDatePicker(units.X(49), nullptr, QString::number(kStartDate));
  startTime_ = TimePicker(kStartTime, units.X(42));
  endDate_ = MakeDatePicker(units.X(49), nullptr, QString::number(kEndDate));
  endTime_ = TimePicker(kEndTime, units.X(42));
  yMaxEdit_->setObjectName(QString::number(kYMaxEdit));
  yMaxEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), yMaxEdit_));
  yMaxEdit_->setMaxLength(kYMaxDigits);
  yMaxEdit_->setFixedWidth(units.X(40));

  auto* controls = new QHBoxLayout;
  controls->setSpacing(units.X(3));
  controls->addWidget(new QLabel(QStringLiteral("料罐号")));
  controls->addWidget(tankList_);
  controls->addSpacing(units.X(15));
  controls->addWidget(new QLabel(QStringLiteral("时间段选择")));
  controls->addWidget(startDate_);
  controls->addWidget(startTime_);
  controls->addWidget(new QLabel(QStringLiteral("—")));
  controls->addWidget(endDate_);
  controls->addWidget(endTime_);
  controls->addWidget(ui::Button(kQueryButton, QStringLiteral("确定"), units.X(50)));
  controls->addSpacing(units.X(15));
  controls->addWidget(new QLabel(QStringLiteral("Y轴最大值(KG):")));
  controls->addWidget(yMaxEdit_);
  controls->addWidget(ui::Button(kRefreshButton, QStringLiteral("刷新"), units.X(50)));
  controls->addStretch();

  // The controls stand above the plot area, which starts 50 pixels down.
  auto* column = new QVBoxLayout(page_);
  column->setContentsMargins(units.X(6), units.Y(6), 0, 0);
  column->addLayout(controls);
  column->addStretch();
  setWidget(page_);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);

  connect(tankList_, &PopupAnnouncingComboBox::aboutToShowPopup, this, &HistoryCurveView::RefillTanks);
  connect(Button(kQueryButton), &QPushButton::clicked, this, &HistoryCurveView::Query);
  connect(Button(kRefreshButton), &QPushButton::clicked, this, &HistoryCurveView::ApplyTypedYMaximum);

  yMax_ = dataCenter_.Settings().historyYMax;
  yMaxEdit_->setText(QString::number(yMax_));
}

QPushButton* HistoryCurveView::Button(int id) const { return findChild<QPushButton*>(QString::number(id)); }

CurveFrame HistoryCurveView::CurrentCurve() const {
  CurveFrame frame;
  frame.samples = dataCenter_.Read([](const quarnel::ModelState& model) {
    const auto& all = model.weightSamples;
    return std::vector<quarnel::WeightSample>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(
                                                                             all.size(), history_curve::kMaxPoints)));
  });
  frame.layout = history_curve::LayOutCurve(frame.samples, yMax_);
  return frame;
}

void HistoryCurveView::RefillTanks() {
  if (dataCenter_.RefreshDevices(0) != 1) return;
  QStringList tanks;
  for (const quarnel::GprsBaseInfo& device : dataCenter_.Devices()) {
    const QString tank =
        QString::fromStdString(pelmark::ReadGbkFieldLossy(device.TankNoField(), quarnel::GprsBaseInfo::kTankNoWidth));
    if (!tank.isEmpty()) tanks << tank;
  }
  tanks.sort();
  const QString chosen = tankList_->currentText();
  tankList_->clear();
  tankList_->addItems(tanks);
  tankList_->setCurrentIndex(tankList_->findText(chosen));
}

void HistoryCurveView::Query() {
  const std::array<uint8_t, 24> request = history_curve::QueryBytes(
      tankList_->currentText(), startDate_->date(), startTime_->time(), endDate_->date(), endTime_->time());
  dataCenter_.SendCommand(pelmark::CMD_WEIGHT_HISTORY, request.data(), static_cast<int>(request.size()));
}

void HistoryCurveView::StoreYMaximum(int32_t yMax) {
  yMax_ = yMax;
  quarnel::ClientSettings settings = dataCenter_.Settings();
  settings.historyYMax = yMax;
  dataCenter_.SetSettings(settings);
}

void HistoryCurveView::ApplyTypedYMaximum() {
  StoreYMaximum(history_curve::YMaximumFromText(yMaxEdit_->text()));
  page_->update();
}

void HistoryCurveView::OnNotification(int message) {
  if (message != quarnel::NOTIFY_WEIGHT_HISTORY) return;
  ++answers_;
  const CurveFrame frame = CurrentCurve();
  if (frame.samples.empty()) {
    // The edit and the stored maximum keep their values; the next paint uses 1.
    yMax_ = 1;
    return;
  }
  StoreYMaximum(history_curve::AutomaticYMaximum(frame.samples));
  yMaxEdit_->setText(QString::number(yMax_));
  page_->update();
}

// Waits for the device list, then asks for the last day of the first tank by
// tank number, as an operator would with the drop-down.
void HistoryCurveView::Tour(TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      this, kTourWaitLimitMs, [this] { return dataCenter_.RefreshDevices(0) == 1 && !dataCenter_.Devices().empty(); },
      [this, &guide, done](bool) { TourQuery(guide, done); });
}

void HistoryCurveView::TourQuery(TourGuide& guide, std::function<void()> done) {
  RefillTanks();
  tankList_->setCurrentIndex(0);
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime dayBefore = now.addDays(-1);
  startDate_->setDate(dayBefore.date());
  startTime_->setTime(dayBefore.time());
  endDate_->setDate(now.date());
  endTime_->setTime(now.time());
  const int answersBefore = answers_;
  Button(kQueryButton)->click();
  TourWaitUntil(
      this, kTourWaitLimitMs, [this, answersBefore] { return answers_ != answersBefore; },
      [this, &guide, done](bool answered) {
        if (!answered) guide.Fail(7, QStringLiteral("no weight history answer within 30 s"));
        guide.Report(
            QStringLiteral("view 历史曲线: %1 points, Y max %2").arg(CurrentCurve().layout.dots.size()).arg(yMax_));
        done();
      });
}

}  // namespace quarnel::ui
