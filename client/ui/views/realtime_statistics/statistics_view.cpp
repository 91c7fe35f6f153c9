#include "ui/views/realtime_statistics/statistics_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "protocol/gbk_text.h"
#include "core/store/instrument_id.h"
#include "ui/views/realtime_statistics/fleet_chart_colours.h"
#include "ui/views/tour_wait.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/pie_chart.h"

namespace quarnel::ui {

namespace {

// Where each chart stands in the template, row and column.
constexpr std::array<std::array<int, 2>, 6> kChartCells = {{{0, 0}, {0, 1}, {1, 0}, {1, 2}, {0, 2}, {1, 1}}};
// What each chart counts: the states across the top, the groups below.
constexpr std::array<FleetTopic, 6> kChartTopics = {FleetTopic::Online,  FleetTopic::Material,
                                                     FleetTopic::Company, FleetTopic::Site,
                                                     FleetTopic::LevelBand, FleetTopic::MortarType};

constexpr int kTourWaitLimitMs = 30000;

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

QString FromCodePageField(const uint8_t* field, size_t width) {
  return QString::fromStdString(pelmark::ReadGbkFieldLossy(field, width));
}

}  // namespace

StatisticsView::StatisticsView(quarnel::DataCenter& dataCenter, QWidget* parent, MessageShower showMessage)
    : QWidget(parent),
      dataCenter_(dataCenter),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      follow_(new QTimer(this)) {
  setObjectName(QStringLiteral("310"));
  const DialogUnits units(font());
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(units.X(37));
  grid->setVerticalSpacing(units.Y(22));
  for (size_t i = 0; i < charts_.size(); ++i) {
    auto* chart = new PieChart(this);
    chart->setObjectName(QString::number(kChartIds[i]));
    chart->setMinimumSize(units.X(189), units.Y(90));
    charts_[i] = chart;
    grid->addWidget(chart, kChartCells[i][0], kChartCells[i][1]);
  }
  auto* count = new QPushButton(QStringLiteral("Button1"), this);
  count->setObjectName(QString::number(kCountButton));
  auto* spare = new QPushButton(QStringLiteral("Button2"), this);
  spare->setObjectName(QString::number(kSpareButton));
  for (QPushButton* button : {count, spare}) button->setMinimumWidth(units.X(50));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(count);
  buttons->addSpacing(units.X(24));
  buttons->addWidget(spare);
  buttons->addStretch();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(units.X(7), units.Y(7), units.X(7), units.Y(7));
  page->addLayout(grid, 1);
  page->addLayout(buttons);
  setAutoFillBackground(true);

  connect(count, &QPushButton::clicked, this, &StatisticsView::OnCountButton);
  connect(follow_, &QTimer::timeout, this, [this] { UpdateCharts(false); });
  follow_->start(kFollowIntervalMs);
  UpdateCharts(true);
}

QPushButton* StatisticsView::Button(int id) const { return findChild<QPushButton*>(QString::number(id)); }

FleetTopic StatisticsView::TopicOf(int chartIndex) { return kChartTopics[static_cast<size_t>(chartIndex)]; }

void StatisticsView::UpdateCharts(bool rereadMortarTypes) {
  if (rereadMortarTypes) {
    mortarTypes_.clear();
    std::vector<quarnel::DeviceRecord> rows;
    if (auto store = dataCenter_.Store(); store && store->LoadDevices(rows, "罐号"))
      for (const quarnel::DeviceRecord& row : rows)
        mortarTypes_.insert(QString::fromStdString(row.instrumentId), QString::fromStdString(row.mortarType));
  }
  std::vector<FleetTank> tanks;
  for (const quarnel::GprsBaseInfo& device : dataCenter_.Devices()) {
    FleetTank tank;
    tank.online = device.Online();
    tank.remaining = device.Remaining();
    tank.alarmWeight = device.AlarmWeight();
    tank.capacity = device.Capacity();
    tank.company = FromCodePageField(device.CompanyNameField(), quarnel::GprsBaseInfo::kNameWidth);
    tank.site = FromCodePageField(device.SiteNameField(), quarnel::GprsBaseInfo::kNameWidth);
    tank.mortarType = mortarTypes_.value(QString::fromStdString(quarnel::InstrumentIdText(device.InstrumentId())));
    tanks.push_back(std::move(tank));
  }
  tankCount_ = static_cast<int>(tanks.size());
  for (size_t i = 0; i < charts_.size(); ++i) {
    const FleetChart counted = CountFleet(kChartTopics[i], tanks);
    std::vector<int> counts;
    for (const ChartSlice& slice : counted.slices) counts.push_back(slice.count);
    const std::vector<int> sweeps = SweepsOf(counts);
    PieChart& chart = *charts_[i];
    chart.Reset();
    for (size_t s = 0; s < counted.slices.size(); ++s) {
      const QColor colour = SliceColour(kChartTopics[i], counted.slices[s].label, static_cast<int>(s));
      chart.AddPiece(sweeps[s], colour, TextColourOn(colour),
                     QStringLiteral("%1 %2").arg(counted.slices[s].label).arg(counted.slices[s].count));
    }
    chart.SetTitle(counted.title);
    chart.RecalcLayout();
    chart.update();
  }
}

void StatisticsView::OnNotification(int message) {
  if (message == quarnel::NOTIFY_DEVICE_INFO) UpdateCharts(true);
}

void StatisticsView::OnCountButton() {
  const quarnel::PelmarkBinding& binding = dataCenter_.Binding();
  if (!binding.Available() || binding.Functions().GprsBaseInfoOk() <= 0) return;
  showMessage_(this, QString::asprintf("%d", binding.Functions().GprsBaseInfoNum()));
}

// Polls until the device list has arrived (or the wait is over), then reports.
void StatisticsView::Tour(TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      this, kTourWaitLimitMs,
      [this] {
        UpdateCharts(true);
        return TankCount() > 0;
      },
      [this, &guide, done](bool) {
        guide.Report(QStringLiteral("view 实时统计: %1 tanks").arg(TankCount()));
        done();
      });
}

}  // namespace quarnel::ui
