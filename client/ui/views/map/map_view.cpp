#include "ui/views/map/map_view.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/datacenter/command_codes.h"
#include "core/forecast/forecast_text.h"
#include "ui/model/core.h"
#include "ui/model/sort_proxy.h"
#include "ui/net/http_client.h"
#include "ui/views/map/geo/datum_conversion.h"
#include "ui/views/map/geo/tank_json_text.h"
#include "ui/views/map/map_host.h"
#include "ui/views/map/place_search.h"
#include "ui/views/map/position_converter.h"
#include "ui/widgets/html_control.h"
#include "ui/widgets/stale_data_banner.h"

namespace quarnel::ui {

using quarnel::DeviceRow;
using quarnel::GeoPoint;

namespace {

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

MapView::MapView(Core& core, QWidget* parent, MessageShower showMessage)
    : QWidget(parent),
      core_(core),
      settings_(UsableSettings(core.Settings().map)),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      html_(new HtmlControl(this, showMessage_)),
      host_(new MapHost(this)),
      converter_(new PositionConverter(settings_.conversionUrl, settings_.accessKey, DatumOf(settings_), this)),
      snapshot_(core.Devices()) {
  setObjectName(QStringLiteral("mapView"));
  html_->RegisterObject(QStringLiteral("mapHost"), host_);
  if (!settings_.placeSearchUrl.empty()) search_ = new HttpClient(this);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* staleBanner = new StaleDataBanner;
  page->addWidget(staleBanner);
  page->addWidget(html_);

  connect(html_, &HtmlControl::loadFinished, this, &MapView::OnPageLoaded);
  connect(html_, &HtmlControl::renderProcessTerminated, this, [this] {
    std::fprintf(stderr, "map: the page's process ended; loading the map again\n");
    html_->reload();
  });
  connect(host_, &MapHost::geocodeRequested, this, &MapView::Geocode);
  connect(host_, &MapHost::tankActionRequested, this, &MapView::tankActionRequested);
  connect(&core, &Core::devicesChanged, this, &MapView::ShowDevices);
  staleBanner->ShowLink(core.Devices()->link);
  connect(&core, &Core::devicesChanged, staleBanner,
          [staleBanner](const quarnel::DeviceSnapshotPtr& devices) { staleBanner->ShowLink(devices->link); });
  html_->load(QUrl(kPageUrl));
}

bool MapView::Settled() const {
  return conversionsUnderWay_ == 0 && searchesUnderWay_ == 0 && !flushScheduled_ && pendingTanks_.isEmpty() &&
         pendingRemovals_.isEmpty() && !fitWanted_;
}

void MapView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!pendingTanks_.isEmpty() || !pendingRemovals_.isEmpty() || fitWanted_) ScheduleFlush();
}

void MapView::WhenPageReady(std::function<void()> call) {
  if (pageReady_)
    call();
  else
    whenPageReady_.push_back(std::move(call));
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
    pendingTanks_ = shown_;
    pendingRemovals_.clear();
    ScheduleFlush();
  }
  pageReady_ = true;
  if (!markersPlaced_) PlaceFirst();
  // Locates and searches asked for while the page loaded, in their order,
  // after the markers known by now.
  std::vector<std::function<void()>> calls;
  calls.swap(whenPageReady_);
  if (!calls.empty()) Flush();
  for (const auto& call : calls) call();
}

// A snapshot is published only when a device changed; its revision tells a
// repeated one.
void MapView::ShowDevices(quarnel::DeviceSnapshotPtr snapshot) {
  if (!snapshot || snapshot == snapshot_) return;
  if (snapshot_ && snapshot->revision != 0 && snapshot->revision == snapshot_->revision) return;
  const quarnel::DeviceSnapshotPtr previous = std::exchange(snapshot_, std::move(snapshot));
  if (markersPlaced_)
    ApplyDevices(previous);
  else
    PlaceFirst();
}

// The first placing: once the page has loaded and the snapshot holds devices.
void MapView::PlaceFirst() {
  if (!pageReady_ || !snapshot_ || snapshot_->rows.empty()) return;
  markersPlaced_ = true;
  fitWanted_ = true;
  ApplyDevices(nullptr);
  if (conversionsUnderWay_ == 0) ScheduleFlush();
}

std::vector<const DeviceRow*> MapView::ByTankNumber() const {
  std::vector<const DeviceRow*> rows;
  if (!snapshot_) return rows;
  rows.reserve(snapshot_->rows.size());
  for (const DeviceRow& row : snapshot_->rows) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const DeviceRow* a, const DeviceRow* b) {
    return ListCollator().compare(Text(a->tankNo), Text(b->tankNo)) < 0;
  });
  return rows;
}

// Only rows that differ from the previous snapshot's row at the same place
// are converted and compared again (the link keeps its device order); a
// tank without a marker yet is always tried again.
void MapView::ApplyDevices(const quarnel::DeviceSnapshotPtr& previous) {
  // The link's loss or return changes how every marker looks.
  const bool sameLink = previous && previous->link.Stale() == snapshot_->link.Stale();
  if (sameLink && SameDevicesAs(previous)) {
    ApplyChangedRows(*previous);
    return;
  }
  QSet<QString> present;
  present.reserve(static_cast<qsizetype>(snapshot_->rows.size()));
  const quarnel::DeviceSnapshotPtr snapshot = snapshot_;
  for (size_t index = 0; index < snapshot->rows.size(); ++index) {
    const DeviceRow& device = snapshot->rows[index];
    if (!quarnel::HasPosition(device)) continue;
    const QString key = Text(device.instrumentId);
    if (present.contains(key)) continue;
    present.insert(key);
    const bool unchanged =
        sameLink && previous && index < previous->rows.size() && previous->rows[index] == device;
    if (unchanged && shown_.contains(key) && !conversionSerial_.contains(key)) continue;
    ConvertRow(snapshot, index, key);
  }
  // Tanks that left the snapshot (or lost their position) go, and so do the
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

void MapView::Converted(const DeviceRow& device, std::optional<GeoPoint> position) {
  const QString key = Text(device.instrumentId);
  if (!position) {
    if (shown_.remove(key)) QueueRemoval(key);
    if (!reportedFailures_.contains(key)) {
      reportedFailures_.insert(key);
      core_.ReportStatus(QStringLiteral("坐标转换失败，未在地图上标出 罐号：") + Text(device.tankNo),
                         quarnel::STATUS_FAILURE);
    }
    return;
  }
  reportedFailures_.remove(key);
  quarnel::TankMarker marker = quarnel::MarkerOf(device, *position);
  marker.stale = snapshot_ && snapshot_->link.Stale();
  marker.forecast = quarnel::forecast::ForecastText(device, QDateTime::currentSecsSinceEpoch());
  const auto shown = shown_.constFind(key);
  if (shown != shown_.constEnd() && *shown == marker) return;
  shown_.insert(key, marker);
  pendingRemovals_.remove(key);
  pendingTanks_.insert(key, marker);
  ScheduleFlush();
}

// The same tanks in the same order as the previous snapshot: tanks can only
// change, not come or go.
bool MapView::SameDevicesAs(const quarnel::DeviceSnapshotPtr& previous) const {
  if (!previous || previous->rows.size() != snapshot_->rows.size()) return false;
  for (size_t index = 0; index < previous->rows.size(); ++index)
    if (previous->rows[index].instrumentId != snapshot_->rows[index].instrumentId) return false;
  return true;
}

// Only the rows that differ from the previous snapshot's (and tanks still
// without a marker) are looked at: an unchanged row costs one comparison.
void MapView::ApplyChangedRows(const quarnel::DeviceSnapshot& previous) {
  const quarnel::DeviceSnapshotPtr snapshot = snapshot_;
  // Every positioned tank has its marker unless a conversion of it is under
  // way or failed: then an unchanged row needs no look at all.
  const bool allPlaced = conversionSerial_.isEmpty() && reportedFailures_.isEmpty();
  for (size_t index = 0; index < snapshot->rows.size(); ++index) {
    const DeviceRow& device = snapshot->rows[index];
    const bool unchanged = previous.rows[index] == device;
    const bool positioned = quarnel::HasPosition(device);
    if (unchanged && (!positioned || allPlaced)) continue;
    const QString key = Text(device.instrumentId);
    if (!positioned) {
      // It lost its position: its marker goes, and any answer awaited for it.
      conversionSerial_.remove(key);
      if (shown_.remove(key)) QueueRemoval(key);
      continue;
    }
    if (unchanged && shown_.contains(key) && !conversionSerial_.contains(key)) continue;
    ConvertRow(snapshot, index, key);
  }
}

void MapView::ConvertRow(const quarnel::DeviceSnapshotPtr& snapshot, size_t index, const QString& key) {
  const quint64 serial = ++nextSerial_;
  conversionSerial_.insert(key, serial);
  ++conversionsUnderWay_;
  // The answer reads the device from the snapshot it was asked for.
  converter_->Convert(quarnel::PositionOf(snapshot->rows[index]),
                      [this, snapshot, index, key, serial](std::optional<GeoPoint> position) {
                        if (conversionSerial_.value(key) == serial) {
                          conversionSerial_.remove(key);
                          Converted(snapshot->rows[index], position);
                        }
                        ConversionEnded();
                      });
}

void MapView::ConversionEnded() {
  --conversionsUnderWay_;
  // The last position is in (or failed): the first placing may now fit.
  if (conversionsUnderWay_ == 0 && fitWanted_) ScheduleFlush();
}

void MapView::QueueRemoval(const QString& key) {
  pendingTanks_.remove(key);
  pendingRemovals_.insert(key);
  ScheduleFlush();
}

// Positions that arrive together reach the page in one call.
void MapView::ScheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QTimer::singleShot(0, this, &MapView::Flush);
}

// A hidden map (another view is shown) keeps its changes until it is shown
// again: a page nobody sees does no work.
void MapView::Flush() {
  flushScheduled_ = false;
  if (!pageReady_ || !isVisible()) return;
  const bool fit = fitWanted_ && conversionsUnderWay_ == 0;
  if (pendingTanks_.isEmpty() && pendingRemovals_.isEmpty() && !fit) return;
  // Written straight as JSON text: a whole fleet costs a few milliseconds.
  std::string arguments = "[[";
  bool first = true;
  for (const quarnel::TankMarker& marker : std::as_const(pendingTanks_)) {
    if (!first) arguments += ',';
    first = false;
    quarnel::AppendTankJsonText(arguments, marker);
  }
  arguments += "],[";
  first = true;
  for (const QString& key : std::as_const(pendingRemovals_)) {
    if (!first) arguments += ',';
    first = false;
    quarnel::AppendJsonString(arguments, key.toStdString());
  }
  arguments += fit ? "],true]" : "],false]";
  html_->CallJsFunctionWithJson(QStringLiteral("updateTanks"), QString::fromStdString(arguments));
  if (fit) fitWanted_ = false;
  pendingTanks_.clear();
  pendingRemovals_.clear();
  emit markersSent();
}

// A tank number the snapshot does not hold counts as a tank without a
// position.
void MapView::Locate(const QString& tankNo) {
  if (!pageReady_) {
    WhenPageReady([this, tankNo] { Locate(tankNo); });
    return;
  }
  const std::string wanted = tankNo.toStdString();
  const auto& rows = snapshot_->rows;
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&wanted](const DeviceRow& row) { return row.tankNo == wanted; });
  const DeviceRow located = found != rows.end() ? *found : DeviceRow{};
  if (!(located.coordX > 0) || !(located.coordY > 0)) {
    showMessage_(this, QStringLiteral("坐标信息异常！无法定位"));
    return;
  }
  const QString key = Text(located.instrumentId);
  if (shown_.contains(key)) {
    // The page must hold the marker before it is asked for it.
    Flush();
    html_->CallJsFunction(QStringLiteral("locateTank"), {key});
    return;
  }
  LocateByPosition(located);
}

// A tank without a marker (its conversion failed, say): its converted
// position, or the reason there is none.
void MapView::LocateByPosition(const DeviceRow& located) {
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

void MapView::Search(const QString& text) {
  WhenPageReady([this, text] { html_->CallJsFunction(QStringLiteral("GetPoint"), {text}); });
}

// The page's geocoder: the account's own tanks first, then the place-search
// service. Only the latest search is answered.
void MapView::Geocode(const QString& text) {
  const quint64 serial = ++searchSerial_;
  const DeviceRow* tank = quarnel::FindTank(ByTankNumber(), text.trimmed().toStdString());
  if (!tank) {
    SearchPlaces(text, serial);
    return;
  }
  const QString label = Text(std::string(quarnel::kTankLabelPrefix) + tank->tankNo);
  ++searchesUnderWay_;
  converter_->Convert(quarnel::PositionOf(*tank), [this, label, text, serial](std::optional<GeoPoint> position) {
    --searchesUnderWay_;
    if (serial != searchSerial_) return;
    if (!position) {
      SearchPlaces(text, serial);
      return;
    }
    html_->CallJsFunction(QStringLiteral("showPlace"), {position->x, position->y, label});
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

}  // namespace quarnel::ui
