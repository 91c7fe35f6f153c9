#include "ui/views/map/map_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "ui/net/http_client.h"
#include "ui/views/map/geo/datum_conversion.h"
#include "ui/views/map/map_host.h"
#include "ui/views/map/place_search.h"
#include "ui/views/map/position_converter.h"
#include "ui/views/map/tank_json.h"
#include "ui/views/tour_wait.h"
#include "ui/widgets/html_control.h"

namespace quarnel::ui {

using quarnel::DeviceRecord;
using quarnel::GeoPoint;

namespace {

constexpr int kSearchZoom = 16;
constexpr int kTourWaitLimitMs = 45000;
constexpr int kTourDrawMs = 1000;

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

quarnel::MapDatum DatumOf(const quarnel::MapSettings& settings) {
  if (const auto datum = quarnel::ParseMapDatum(settings.tileDatum)) return *datum;
  std::fprintf(stderr, "config.ini: unknown map datum \"%s\", taken as WGS84\n", settings.tileDatum.c_str());
  return quarnel::MapDatum::Wgs84;
}

// Tiles only from the web: a template naming a local file or a script is
// not loaded.
bool UsableTileUrl(const QString& url) {
  return url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
         url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}

// The services are asked over HTTP only: a setting that names a local file
// or another scheme is taken as unset.
std::string WebAddressOrNothing(const std::string& url, const char* key) {
  if (url.empty() || UsableTileUrl(QString::fromStdString(url))) return url;
  std::fprintf(stderr, "config.ini: [map] %s is not an http or https address and is not used\n", key);
  return {};
}

quarnel::MapSettings UsableSettings(quarnel::MapSettings settings) {
  settings.conversionUrl = WebAddressOrNothing(settings.conversionUrl, "conversionurl");
  settings.placeSearchUrl = WebAddressOrNothing(settings.placeSearchUrl, "searchurl");
  return settings;
}

QString AttributionOf(const QString& tileUrl) {
  if (tileUrl.contains(QStringLiteral("openstreetmap.org"), Qt::CaseInsensitive))
    return QStringLiteral("© OpenStreetMap contributors");
  return {};
}

}  // namespace

MapView::MapView(quarnel::DataCenter& dataCenter, QWidget* parent, MessageShower showMessage)
    : QWidget(parent),
      dataCenter_(dataCenter),
      settings_(UsableSettings(dataCenter.Settings().map)),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      html_(new HtmlControl(this, showMessage_)),
      host_(new MapHost(this)),
      converter_(new PositionConverter(settings_.conversionUrl, settings_.accessKey, DatumOf(settings_), this)),
      placeTimer_(new QTimer(this)),
      followTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("324"));
  html_->setObjectName(QString::number(kBrowser));
  html_->RegisterObject(QStringLiteral("mapHost"), host_);
  if (!settings_.placeSearchUrl.empty()) search_ = new HttpClient(this);

  // The template's search box and tank list are never shown: the tab host
  // has its own.
  auto* searchEdit = new QLineEdit(this);
  searchEdit->setObjectName(QString::number(kSearchEdit));
  auto* searchButton = new QPushButton(QStringLiteral("地名搜索"), this);
  searchButton->setObjectName(QString::number(kSearchButton));
  auto* tankList = new QComboBox(this);
  tankList->setObjectName(QString::number(kTankList));
  auto* locateLabel = new QLabel(QStringLiteral("料罐定位"), this);
  for (QWidget* hidden : std::initializer_list<QWidget*>{searchEdit, searchButton, tankList, locateLabel})
    hidden->hide();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(html_);

  connect(html_, &HtmlControl::loadFinished, this, &MapView::OnPageLoaded);
  connect(html_, &HtmlControl::renderProcessTerminated, this, [this] {
    std::fprintf(stderr, "map: the page's process ended; loading the map again\n");
    html_->reload();
  });
  connect(host_, &MapHost::geocodeRequested, this, &MapView::Geocode);
  connect(placeTimer_, &QTimer::timeout, this, &MapView::OnPlaceTimer);
  connect(followTimer_, &QTimer::timeout, this, &MapView::FollowTable);
  html_->load(QUrl(kPageUrl));
  placeTimer_->start(kPlaceTimerMs);
}

bool MapView::Settled() const {
  return conversionsUnderWay_ == 0 && searchesUnderWay_ == 0 && !flushScheduled_;
}

// Also after a reload (the page's process ended, say): the page gets its
// tiles and every marker again.
void MapView::OnPageLoaded(bool ok) {
  if (!ok) {
    std::fprintf(stderr, "map: the map page did not load\n");
    return;
  }
  const QString tileUrl = Text(settings_.tileUrl);
  if (UsableTileUrl(tileUrl)) {
    html_->CallJsFunction(QStringLiteral("setTileSource"), {tileUrl, AttributionOf(tileUrl)});
  } else if (!tileUrl.isEmpty() && !pageReady_) {
    std::fprintf(stderr, "config.ini: tile URL is not an http or https address; the map has no tiles\n");
  }
  if (pageReady_ && !shown_.isEmpty()) {
    pendingTanks_ = {};
    for (const quarnel::TankMarker& marker : std::as_const(shown_)) pendingTanks_.append(TankJson(marker));
    ScheduleFlush();
  }
  pageReady_ = true;
}

bool MapView::LoadTable(std::vector<DeviceRecord>& devices) const {
  const std::shared_ptr<quarnel::DeviceStore> store = dataCenter_.Store();
  return store && store->LoadDevices(devices, "罐号");
}

// The first placing: once the device information is there, the page has
// loaded and the local table holds devices.
void MapView::OnPlaceTimer() {
  if (dataCenter_.RefreshDevices(0) == 0) return;
  if (markersPlaced_) {
    placeTimer_->stop();
    return;
  }
  if (!pageReady_) return;
  std::vector<DeviceRecord> devices;
  if (!LoadTable(devices) || devices.empty()) return;
  markersPlaced_ = true;
  placeTimer_->stop();
  ApplyDevices(devices);
  CentreOnFirst(devices.front());
  followTimer_->start(kFollowIntervalMs);
}

void MapView::FollowTable() {
  if (!markersPlaced_) return;
  std::vector<DeviceRecord> devices;
  if (!LoadTable(devices)) return;
  ApplyDevices(devices);
}

void MapView::ApplyDevices(const std::vector<DeviceRecord>& devices) {
  QSet<QString> present;
  for (const DeviceRecord& device : devices) {
    if (!quarnel::HasPosition(device)) continue;
    const QString key = Text(device.instrumentId);
    if (present.contains(key)) continue;
    present.insert(key);
    const quint64 serial = ++nextSerial_;
    conversionSerial_.insert(key, serial);
    ++conversionsUnderWay_;
    converter_->Convert(quarnel::PositionOf(device), [this, device, key, serial](std::optional<GeoPoint> position) {
      --conversionsUnderWay_;
      if (conversionSerial_.value(key) == serial) Converted(device, position);
    });
  }
  // Tanks that left the table (or lost their position) go, and so do the
  // answers still awaited for them.
  for (auto it = conversionSerial_.begin(); it != conversionSerial_.end();)
    it = present.contains(it.key()) ? std::next(it) : conversionSerial_.erase(it);
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (present.contains(it.key())) {
      ++it;
      continue;
    }
    QueueRemoval(it.key());
    it = shown_.erase(it);
  }
}

void MapView::Converted(const DeviceRecord& device, std::optional<GeoPoint> position) {
  const QString key = Text(device.instrumentId);
  if (!position) {
    if (shown_.remove(key)) QueueRemoval(key);
    if (!reportedFailures_.contains(key)) {
      reportedFailures_.insert(key);
      dataCenter_.PostStatus("坐标转换失败，未在地图上标出 罐号：" + device.tankNo, quarnel::STATUS_FAILURE);
    }
    return;
  }
  reportedFailures_.remove(key);
  const quarnel::TankMarker marker = quarnel::MarkerOf(device, *position);
  const auto shown = shown_.constFind(key);
  if (shown != shown_.constEnd() && *shown == marker) return;
  shown_.insert(key, marker);
  pendingRemovals_.removeAll(key);
  pendingTanks_.append(TankJson(marker));
  ScheduleFlush();
}

void MapView::QueueRemoval(const QString& key) {
  if (!pendingRemovals_.contains(key)) pendingRemovals_.append(key);
  ScheduleFlush();
}

// Positions that arrive together reach the page in one call.
void MapView::ScheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QTimer::singleShot(0, this, &MapView::Flush);
}

void MapView::Flush() {
  flushScheduled_ = false;
  if (pendingTanks_.isEmpty() && pendingRemovals_.isEmpty()) return;
  QJsonArray removals;
  for (const QString& key : pendingRemovals_) removals.append(key);
  html_->CallJsFunction(QStringLiteral("updateTanks"), {pendingTanks_, removals});
  pendingTanks_ = {};
  pendingRemovals_.clear();
  emit markersSent();
}

void MapView::CentreOnFirst(const DeviceRecord& first) {
  if (!quarnel::HasPosition(first)) return;
  ++conversionsUnderWay_;
  converter_->Convert(quarnel::PositionOf(first), [this](std::optional<GeoPoint> position) {
    --conversionsUnderWay_;
    if (position) html_->CallJsFunction(QStringLiteral("centreOn"), {position->x, position->y, kFirstZoom});
  });
}

void MapView::OnNotification(int message) {
  switch (message) {
    case quarnel::NOTIFY_MAP_SEARCH:
      Search();
      break;
    case quarnel::NOTIFY_LOCATE_DEVICE:
      Locate();
      break;
    case quarnel::NOTIFY_DEVICE_INFO:
      FollowTable();
      break;
    default:
      break;
  }
}

void MapView::Locate() {
  const DeviceRecord located =
      dataCenter_.Read([](const quarnel::ModelState& model) { return model.locatedDevice; });
  if (!(located.coordX > 0) || !(located.coordY > 0)) {
    showMessage_(this, QStringLiteral("坐标信息异常！无法定位"));
    return;
  }
  ++conversionsUnderWay_;
  converter_->Convert(quarnel::PositionOf(located), [this](std::optional<GeoPoint> position) {
    --conversionsUnderWay_;
    if (!position || position->x == 0 || position->y == 0) {
      showMessage_(this, QStringLiteral("定位无效"));
      return;
    }
    html_->CallJsFunction(QStringLiteral("goPoint"), {position->x, position->y});
  });
}

void MapView::Search() {
  const std::string text = dataCenter_.Read([](const quarnel::ModelState& model) { return model.mapSearchText; });
  html_->CallJsFunction(QStringLiteral("GetPoint"), {Text(text)});
}

// The page's geocoder: the account's own tanks first, then the place-search
// service. Only the latest search is answered.
void MapView::Geocode(const QString& text) {
  const quint64 serial = ++searchSerial_;
  std::vector<DeviceRecord> devices;
  LoadTable(devices);
  const int found = quarnel::FindTank(devices, text.trimmed().toStdString());
  if (found < 0) {
    SearchPlaces(text, serial);
    return;
  }
  const DeviceRecord tank = devices[static_cast<size_t>(found)];
  ++searchesUnderWay_;
  converter_->Convert(quarnel::PositionOf(tank), [this, tank, text, serial](std::optional<GeoPoint> position) {
    --searchesUnderWay_;
    if (serial != searchSerial_) return;
    if (!position) {
      SearchPlaces(text, serial);
      return;
    }
    html_->CallJsFunction(QStringLiteral("showPlace"),
                          {position->x, position->y, Text(std::string(quarnel::kTankLabelPrefix) + tank.tankNo)});
  });
}

void MapView::SearchPlaces(const QString& text, quint64 serial) {
  if (!search_ || text.trimmed().isEmpty()) {
    html_->CallJsFunction(QStringLiteral("showNoPlace"));
    return;
  }
  ++searchesUnderWay_;
  search_->Get(PlaceSearchUrl(Text(settings_.placeSearchUrl), text.trimmed()),
               [this, serial](const std::optional<QByteArray>& body) {
                 std::optional<FoundPlace> place;
                 if (body) place = ParsePlaceSearchReply(*body);
                 if (serial != searchSerial_) {
                   --searchesUnderWay_;
                   return;
                 }
                 if (!place) {
                   --searchesUnderWay_;
                   html_->CallJsFunction(QStringLiteral("showNoPlace"));
                   return;
                 }
                 const QString name = place->name;
                 converter_->Convert(place->position, [this, serial, name](std::optional<GeoPoint> position) {
                   --searchesUnderWay_;
                   if (serial != searchSerial_) return;
                   if (!position) {
                     html_->CallJsFunction(QStringLiteral("showNoPlace"));
                     return;
                   }
                   html_->CallJsFunction(QStringLiteral("showPlace"), {position->x, position->y, name});
                 });
               });
}

// Waits until the markers are placed and every position has arrived, then
// reads the number of markers from the page.
void MapView::Tour(TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      this, kTourWaitLimitMs, [this] { return markersPlaced_ && Settled(); },
      [this, &guide, done](bool) { TourCountMarkers(guide, done); });
}

void MapView::TourCountMarkers(TourGuide& guide, std::function<void()> done) {
  // The picture that follows shows every tank; the page gets a moment to
  // draw them.
  html_->CallJsFunction(QStringLiteral("fitTanks"));
  html_->CallJsFunction(QStringLiteral("tankMarkerCount"), {}, [this, &guide, done](const QVariant& count) {
    guide.Report(QStringLiteral("view 地图: %1 markers").arg(count.toInt()));
    QTimer::singleShot(kTourDrawMs, this, done);
  });
}

}  // namespace quarnel::ui
