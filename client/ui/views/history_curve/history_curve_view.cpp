/*
 * Builds the history view: a row of tank, range and Y maximum controls over a CurvePage. On each
 * paint the page calls CurveFor for the frame to draw. Query sends the pickers' range to the core;
 * the Request's ended signal reaches QueryEnded and then ShowAnswer, which sets the points, the
 * full and shown spans and the Y maximum. The page's wheel, drag and reset signals only replace
 * shown_ and repaint, so zooming never touches points_, full_ or yMax_.
 */
#include "ui/views/history_curve/history_curve_view.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/model/core.h"
#include "ui/views/history_curve/curve_zoom.h"
#include "ui/views/history_curve/history_query.h"
#include "ui/views/history_curve/y_axis_maximum.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

// Room for every value up to INT32_MAX.
constexpr int kYMaxDigits = 10;

// Starts at the current time and shows seconds, so a range can be set to the second.
QTimeEdit* TimePicker(int minimumWidth) {
  auto* picker = new QTimeEdit(QTime::currentTime());
  picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  picker->setMinimumWidth(minimumWidth);
  return picker;
}

}  // namespace

// The page gets its frame through this lambda, so each paint reads the current points_, shown_ and
// yMax_.
HistoryCurveView::HistoryCurveView(Core& core, QWidget* parent)
    : QScrollArea(parent),
      core_(core),
      page_(new CurvePage([this](const QRect& plot, int labelSpacing) { return CurveFor(plot, labelSpacing); })),
      tankList_(new PopupAnnouncingComboBox),
      yMaxEdit_(new QLineEdit) {
  // The main frame knows its views by their dialog ids.
  setObjectName(QStringLiteral("historyCurveView"));
  const DialogUnits units(font());
  tankList_->setMinimumWidth(units.X(53));
  startDate_ = MakeDatePicker(units.X(49));
  startTime_ = TimePicker(units.X(42));
  endDate_ = MakeDatePicker(units.X(49));
  endTime_ = TimePicker(units.X(42));
  queryButton_ = MakeButton(QStringLiteral("确定"));
  queryButton_->setMinimumWidth(units.X(50));
  refreshButton_ = MakeButton(QStringLiteral("刷新"));
  refreshButton_->setMinimumWidth(units.X(50));
  // Only digits are accepted, so the text holds no sign; the edit owns the validator as its
  // QObject parent.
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
  controls->addWidget(queryButton_);
  controls->addSpacing(units.X(15));
  controls->addWidget(new QLabel(QStringLiteral("Y轴最大值(KG):")));
  controls->addWidget(yMaxEdit_);
  controls->addWidget(refreshButton_);
  controls->addStretch();

  // The controls stand above the plot area, which starts 50 pixels down.
  auto* column = new QVBoxLayout(page_);
  column->setContentsMargins(units.X(6), units.Y(6), 0, 0);
  column->addLayout(controls);
  column->addStretch();
  setWidget(page_);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);

  // The list is refilled just before it opens, so it follows the latest device list.
  connect(tankList_, &PopupAnnouncingComboBox::aboutToShowPopup, this, &HistoryCurveView::RefillTanks);
  connect(queryButton_, &QPushButton::clicked, this, &HistoryCurveView::Query);
  connect(refreshButton_, &QPushButton::clicked, this, &HistoryCurveView::ApplyTypedYMaximum);
  connect(page_, &CurvePage::wheelTurned, this, &HistoryCurveView::ZoomByWheel);
  connect(page_, &CurvePage::spanDragged, this, &HistoryCurveView::ZoomToDrag);
  connect(page_, &CurvePage::zoomResetAsked, this, &HistoryCurveView::ResetZoom);

  yMax_ = core_.Settings().historyYMax;
  yMaxEdit_->setText(QString::number(yMax_));
  // A view made again shows the curve asked for last, on the stored scale.
  const Core::HeldHistory& held = core_.LastWeightHistory();
  // Otherwise both spans stay invalid and no curve is laid out until an answer comes.
  if (held.answered && !held.points.empty()) {
    points_ = held.points;
    full_ = history_curve::FullSpan(held.query.from, held.query.to, points_);
    shown_ = full_;
  }
}

bool HistoryCurveView::HasTanks() const { return !core_.Devices()->rows.empty(); }

CurveFrame HistoryCurveView::CurrentCurve() const { return page_->Frame(); }

CurveFrame HistoryCurveView::CurveFor(const QRect& plot, int labelSpacing) const {
  CurveFrame frame;
  frame.points = points_;
  frame.layout = history_curve::LayOutCurve(points_, yMax_, shown_, plot, labelSpacing);
  // For an empty answer this replaces whatever message the layout set.
  if (answeredEmpty_) frame.layout.message = history_curve::kNoHistoryText;
  return frame;
}

void HistoryCurveView::RefillTanks() {
  const quarnel::DeviceSnapshotPtr devices = core_.Devices();
  // Revision 0: no device list has come from the link yet.
  if (devices->revision == 0) return;
  QStringList tanks;
  for (const quarnel::DeviceRow& device : devices->rows)
    if (!device.tankNo.empty()) tanks << QString::fromStdString(device.tankNo);
  tanks.sort();
  const QString chosen = tankList_->currentText();
  tankList_->clear();
  tankList_->addItems(tanks);
  // Restores the earlier choice by text; if that tank is gone, findText gives -1 and no item is
  // chosen.
  tankList_->setCurrentIndex(tankList_->findText(chosen));
}

void HistoryCurveView::Query() {
  // Counted up before sending and counted down in QueryEnded whatever the outcome, so QueryPending
  // holds only while a query is out.
  ++pendingQueries_;
  const quarnel::WeightHistoryQuery query = history_curve::QueryOf(
      tankList_->currentText(), startDate_->date(), startTime_->time(), endDate_->date(), endTime_->time());
  Request* request = core_.QueryWeightHistory(query);
  // The query is captured by value, so the answer is drawn over the range asked for even if the
  // pickers have changed since. When queries overlap, each answer is shown and the last one to end
  // stays.
  connect(request, &Request::ended, this, [this, query](const quarnel::RequestEnd& end) { QueryEnded(end, query); });
}

void HistoryCurveView::QueryLastDay(const QString& tankNo, const QDateTime& now) {
  // The list is refilled first so findText sees it current; a tank missing from it is added so it
  // can still be chosen.
  RefillTanks();
  int index = tankList_->findText(tankNo);
  if (index < 0) {
    tankList_->addItem(tankNo);
    index = tankList_->findText(tankNo);
  }
  tankList_->setCurrentIndex(index);
  const QDateTime dayBefore = now.addDays(-1);
  startDate_->setDate(dayBefore.date());
  startTime_->setTime(dayBefore.time());
  endDate_->setDate(now.date());
  endTime_->setTime(now.time());
  Query();
}

// Without an answer the curve stays as it was: the core has already
// reported why in the status list.
void HistoryCurveView::QueryEnded(const quarnel::RequestEnd& end, const quarnel::WeightHistoryQuery& query) {
  --pendingQueries_;
  // A failed query, or one without history, leaves the points, spans and yMax_ as they were.
  if (end.Answered() && end.history) ShowAnswer(*end.history, query.from, query.to);
}

void HistoryCurveView::StoreYMaximum(int32_t yMax) {
  yMax_ = yMax;
  // The maximum is also written to the settings, so a view made later starts with it.
  core_.UpdateSettings([yMax](quarnel::ClientSettings& settings) { settings.historyYMax = yMax; });
}

void HistoryCurveView::ApplyTypedYMaximum() {
  StoreYMaximum(history_curve::YMaximumFromText(yMaxEdit_->text()));
  page_->update();
}

void HistoryCurveView::ShowAnswer(const std::vector<quarnel::WeightPoint>& points, const quarnel::CalendarTime& from,
                                  const quarnel::CalendarTime& to) {
  points_ = points;
  // Every answer is counted, empty or not, and the zoom goes back to the full span.
  ++answers_;
  full_ = history_curve::FullSpan(from, to, points_);
  shown_ = full_;
  answeredEmpty_ = points_.empty();
  if (points_.empty()) {
    // The edit and the stored maximum keep their values; the plot is cleared
    // at once, so no earlier tank's curve stays on it.
    yMax_ = 1;
    page_->update();
    return;
  }
  // A non-empty answer overrides any typed maximum, both in the settings and in the edit.
  StoreYMaximum(history_curve::AutomaticYMaximum(points_));
  yMaxEdit_->setText(QString::number(yMax_));
  page_->update();
}

}  // namespace quarnel::ui

namespace quarnel::ui {

void HistoryCurveView::ZoomByWheel(double x, int notches) {
  // The plot area the page reports turns the pointer's x into the anchor time.
  shown_ = history_curve::ZoomedByWheel(shown_, page_->PlotArea(), x, notches, full_);
  page_->update();
}

void HistoryCurveView::ZoomToDrag(int x0, int x1) {
  shown_ = history_curve::DraggedSpan(shown_, page_->PlotArea(), x0, x1, full_);
  page_->update();
}

void HistoryCurveView::ResetZoom() {
  shown_ = full_;
  page_->update();
}

}  // namespace quarnel::ui
