#include "ui/views/remaining_level/level_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datacenter/data_center.h"
#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/views/remaining_level/level_devices.h"
#include "ui/views/remaining_level/level_tile_widget.h"
#include "ui/views/tour_wait.h"
#include "ui/widgets/dialog_units.h"

namespace quarnel::ui {

using namespace level_layout;

namespace {

const QColor kLineColour(120, 120, 120);

constexpr int kTourWaitLimitMs = 30000;
// Room right of the last bar and below the last row.
constexpr int kPageMargin = 20;

// The page under the tiles: the grey line under the filter controls.
class LevelPage : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRect(0, kLineY - kLineWidth / 2, kLineEndX, kLineWidth), kLineColour);
  }
};

QString CompanyOf(const LevelDevice& d) { return d.company; }
QString SiteOf(const LevelDevice& d) { return d.site; }

}  // namespace

LevelView::LevelView(quarnel::DataCenter& dataCenter, QWidget* parent)
    : QScrollArea(parent),
      dataCenter_(dataCenter),
      companyFilter_(new PopupAnnouncingComboBox),
      siteFilter_(new PopupAnnouncingComboBox),
      refreshButton_(new QPushButton(QStringLiteral("刷新"))) {
  setObjectName(QStringLiteral("366"));
  auto* page = new LevelPage;
  const DialogUnits units(font());
  companyFilter_->setObjectName(QString::number(kCompanyFilter));
  siteFilter_->setObjectName(QString::number(kSiteFilter));
  refreshButton_->setObjectName(QString::number(kRefreshButton));
  for (PopupAnnouncingComboBox* filter : {companyFilter_, siteFilter_}) filter->setFixedWidth(units.X(138));
  refreshButton_->setFixedWidth(units.X(76));

  auto* filters = new QHBoxLayout;
  filters->setSpacing(units.X(5));
  filters->addWidget(new QLabel(QStringLiteral("公司选择")));
  filters->addWidget(companyFilter_);
  filters->addSpacing(units.X(18));
  filters->addWidget(new QLabel(QStringLiteral("工地选择")));
  filters->addWidget(siteFilter_);
  filters->addSpacing(units.X(18));
  filters->addWidget(refreshButton_);
  filters->addStretch();
  auto* column = new QVBoxLayout(page);
  // The filter row stays above the line at y 40.
  column->setContentsMargins(units.X(23), 0, 0, 0);
  auto* strip = new QWidget;
  strip->setFixedHeight(kLineY - kLineWidth);
  strip->setLayout(filters);
  filters->setContentsMargins(0, 0, 0, 0);
  column->addWidget(strip);
  column->addStretch();

  setWidget(page);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);

  connect(companyFilter_, &PopupAnnouncingComboBox::aboutToShowPopup, this,
          [this] { RefillFilter(*companyFilter_, CompanyOf); });
  connect(siteFilter_, &PopupAnnouncingComboBox::aboutToShowPopup, this,
          [this] { RefillFilter(*siteFilter_, SiteOf); });
  connect(refreshButton_, &QPushButton::clicked, this, &LevelView::BuildTiles);

  for (PopupAnnouncingComboBox* filter : {companyFilter_, siteFilter_}) filter->addItem(AllEntry());
  BuildTiles();
}

void LevelView::RefillFilter(PopupAnnouncingComboBox& filter, QString (*nameOf)(const LevelDevice&)) {
  if (dataCenter_.RefreshDevices(0) == 0) return;
  QStringList names;
  for (const LevelDevice& d : LevelDevicesOf(dataCenter_.Devices())) names << nameOf(d);
  const QString chosen = filter.currentText();
  filter.clear();
  filter.addItems(FilterEntries(names));
  // The choice stays while its name is still listed; otherwise all pass.
  filter.setCurrentIndex(std::max(0, filter.findText(chosen)));
}

void LevelView::BuildTiles() {
  if (dataCenter_.RefreshDevices(0) == 0) return;
  delete tileLayer_;
  tileLayer_ = nullptr;
  tiles_.clear();
  const std::vector<LevelDevice> devices = LevelDevicesOf(dataCenter_.Devices());
  if (devices.empty()) return;
  tiles_ = LayOutLevelTiles(devices, companyFilter_->currentText(), siteFilter_->currentText());

  const int rows = tiles_.empty() ? 0 : tiles_.back().row + 1;
  const QSize pageSize(kFirstX + (kTilesPerRow - 1) * kStepX + kBarWidth + kPageMargin,
                       kFirstY + rows * kStepY + kPageMargin);
  widget()->setMinimumSize(pageSize);

  // The tiles are made on a hidden layer and shown together.
  tileLayer_ = new QWidget(widget());
  tileLayer_->hide();
  tileLayer_->setGeometry(QRect(QPoint(0, 0), pageSize));
  for (const LevelTile& tile : tiles_) {
    auto* widget = new LevelTileWidget(tile, tileLayer_);
    widget->setObjectName(QString::number(kFirstBarId + tile.row * kTilesPerRow + tile.position));
  }
  tileLayer_->show();
}

// Polls until the device list is there (or the wait is over), then presses
// "刷新" as the operator would and reports the tiles.
void LevelView::Tour(TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      this, kTourWaitLimitMs,
      [this] { return dataCenter_.RefreshDevices(0) == 1 && !dataCenter_.Devices().empty(); },
      [this, &guide, done](bool) {
        refreshButton_->click();
        guide.Report(QStringLiteral("view 余量信息: %1 tiles").arg(TileCount()));
        done();
      });
}

}  // namespace quarnel::ui
