/*
 * Shows six pie charts of the fleet in a grid, with a stale-data banner above and two buttons
 * below. The view subscribes to the core's device snapshots and draws the current one at
 * construction. Each new snapshot recounts every chart: counts become sweeps, and each slice is
 * coloured, muted when the link is stale, and labelled with its count. The count button reports
 * the tank count through an injectable message function, which defaults to an information box.
 */
#include "ui/views/realtime_statistics/statistics_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

#include "ui/model/core.h"
#include "ui/views/realtime_statistics/fleet_chart_colours.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/pie_chart.h"
#include "ui/widgets/stale_data_banner.h"

namespace quarnel::ui {

namespace {

// Where each chart stands, row and column.
constexpr std::array<std::array<int, 2>, StatisticsView::kCharts> kChartCells = {
    {{0, 0}, {0, 1}, {1, 0}, {1, 2}, {0, 2}, {1, 1}}};
// What each chart counts: the states across the top, the groups below.
constexpr std::array<FleetTopic, StatisticsView::kCharts> kChartTopics = {
    FleetTopic::Online, FleetTopic::Material, FleetTopic::Company,
    FleetTopic::Site,   FleetTopic::LevelBand, FleetTopic::MortarType};

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

}  // namespace

// An empty showMessage falls back to the message box, so tests can pass a recorder in its place.
StatisticsView::StatisticsView(Core& core, QWidget* parent, MessageShower showMessage)
    : QWidget(parent),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      countButton_(MakeButton(QStringLiteral("Button1"), this)),
      spareButton_(MakeButton(QStringLiteral("Button2"), this)) {
  setObjectName(QStringLiteral("realtimeStatisticsView"));
  // Sizes are given in dialog units of the widget's font, so the layout scales with the font.
  const DialogUnits units(font());
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(units.X(37));
  grid->setVerticalSpacing(units.Y(22));
  // Chart i is placed at kChartCells[i] and counts kChartTopics[i], so the two arrays must stay
  // index-aligned.
  for (size_t i = 0; i < charts_.size(); ++i) {
    auto* chart = new PieChart(this);
    chart->setMinimumSize(units.X(189), units.Y(90));
    charts_[i] = chart;
    grid->addWidget(chart, kChartCells[i][0], kChartCells[i][1]);
  }
  for (QPushButton* button : {countButton_, spareButton_}) button->setMinimumWidth(units.X(50));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(countButton_);
  buttons->addSpacing(units.X(24));
  buttons->addWidget(spareButton_);
  buttons->addStretch();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(units.X(7), units.Y(7), units.X(7), units.Y(7));
  // The banner gets its parent when the layout, which is installed on this widget, takes it.
  staleBanner_ = new StaleDataBanner;
  page->addWidget(staleBanner_);
  page->addLayout(grid, 1);
  page->addLayout(buttons);
  setAutoFillBackground(true);

  connect(countButton_, &QPushButton::clicked, this, &StatisticsView::OnCountButton);
  // The connection comes before the initial draw, so the view shows the present devices even if no
  // further signal arrives.
  connect(&core, &Core::devicesChanged, this, &StatisticsView::ShowDevices);
  ShowDevices(core.Devices());
}

FleetTopic StatisticsView::TopicOf(int chartIndex) { return kChartTopics[static_cast<size_t>(chartIndex)]; }

// Before any snapshot has arrived the count is 0.
int StatisticsView::TankCount() const { return snapshot_ ? static_cast<int>(snapshot_->rows.size()) : 0; }

// Redraws the charts; the same snapshot again changes nothing.
void StatisticsView::ShowDevices(quarnel::DeviceSnapshotPtr snapshot) {
  // The comparison is by pointer. A null snapshot keeps the current charts, and a different
  // snapshot object with equal content is still redrawn.
  if (!snapshot || snapshot == snapshot_) return;
  snapshot_ = std::move(snapshot);
  staleBanner_->ShowLink(snapshot_->link);
  for (size_t i = 0; i < charts_.size(); ++i) {
    const FleetChart counted = CountFleet(kChartTopics[i], snapshot_->rows);
    std::vector<int> counts;
    for (const ChartSlice& slice : counted.slices) counts.push_back(slice.count);
    // The sweeps match the slices index for index, because both come from the same counted.slices.
    const std::vector<int> sweeps = SweepsOf(counts);
    PieChart& chart = *charts_[i];
    // Pieces from the previous snapshot are cleared before the new ones are added.
    chart.Reset();
    for (size_t s = 0; s < counted.slices.size(); ++s) {
      QColor colour = SliceColour(kChartTopics[i], counted.slices[s].label, static_cast<int>(s));
      if (snapshot_->link.Stale()) colour = MutedColour(colour);  // not current: nothing looks live
      // Each label is the slice label followed by its count, for example a label with 12 tanks
      // reads "LABEL 12".
      chart.AddPiece(sweeps[s], colour, TextColourOn(colour),
                     QStringLiteral("%1 %2").arg(counted.slices[s].label).arg(counted.slices[s].count));
    }
    chart.SetTitle(counted.title);
    chart.RecalcLayout();
    chart.update();
  }
}

// Before the link's device table was ever ready (revision 0) there is no
// count to show.
void StatisticsView::OnCountButton() {
  if (!snapshot_ || snapshot_->revision == 0) return;
  // The number shown is the row count of the snapshot last drawn.
  showMessage_(this, QString::number(TankCount()));
}

}  // namespace quarnel::ui
