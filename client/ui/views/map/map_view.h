#pragma once
// MapView, the view "地图": every positioned tank of the local device table
// as a marker on our own Leaflet page (HtmlControl), coloured by its state,
// with a pop-up, clustered when the map is zoomed out.
//
// Placing: a 500 ms timer waits for the device information (RefreshDevices)
// and the loaded page, reads the table by tank number, places a marker per
// device with a position and centres the map on the first device at zoom 15.
// From then on the markers follow the table at every device information
// notification and every 2 s: tanks that appear, move, change state or go
// are added, moved, recoloured or removed on the same page.
//
// Positions are converted to the tiles' datum without ever blocking: on this
// machine, or by the conversion service whose answers arrive later. A tank
// whose position cannot be converted is left off the map and named in a
// status line. Every text reaches the page as JSON data.
//
// 0x1425 centres the map on the tank the tab host located; 0x1423 runs the
// page's GetPoint with the map search text: the account's tanks first, then
// the place-search service, else the page's "not found" message.
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/settings/map_settings.h"
#include "core/store/device_record.h"
#include "ui/views/map/geo/tank_marker.h"
#include "ui/views/operator_view.h"

class QTimer;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class HtmlControl;
class HttpClient;
class MapHost;
class PositionConverter;

class MapView : public QWidget, public OperatorView {
  Q_OBJECT
 public:
  // Control ids of dialog 324.
  enum Control {
    kBrowser = 1000,
    kTankList = 1013,
    kSearchButton = 1071,
    kSearchEdit = 1072,
  };
  static constexpr int kPlaceTimerMs = 500;
  static constexpr int kFollowIntervalMs = 2000;
  static constexpr int kFirstZoom = 15;
  static inline const QString kPageUrl = QStringLiteral("qrc:/map/map.html");

  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

  MapView(quarnel::DataCenter& dataCenter, QWidget* parent = nullptr, MessageShower showMessage = {});

  HtmlControl* HtmlCtrl() const { return html_; }
  bool PageReady() const { return pageReady_; }
  // The first placing has run (the placing timer has stopped).
  bool MarkersPlaced() const { return markersPlaced_; }
  // Nothing is under way: no conversion or search awaits an answer and the
  // page has been given every change.
  bool Settled() const;
  // The markers the page was given, by instrument ID.
  const QHash<QString, quarnel::TankMarker>& Markers() const { return shown_; }

  void OnNotification(int message) override;
  void Tour(TourGuide& guide, std::function<void()> done) override;

 signals:
  // The page has been given a batch of marker changes.
  void markersSent();

 private:
  void OnPageLoaded(bool ok);
  void OnPlaceTimer();
  bool LoadTable(std::vector<quarnel::DeviceRecord>& devices) const;
  void FollowTable();
  void ApplyDevices(const std::vector<quarnel::DeviceRecord>& devices);
  void Converted(const quarnel::DeviceRecord& device, std::optional<quarnel::GeoPoint> position);
  void QueueRemoval(const QString& key);
  void ScheduleFlush();
  void Flush();
  void CentreOnFirst(const quarnel::DeviceRecord& first);
  void Locate();
  void Search();
  void Geocode(const QString& text);
  void SearchPlaces(const QString& text, quint64 serial);
  void TourCountMarkers(TourGuide& guide, std::function<void()> done);

  quarnel::DataCenter& dataCenter_;
  quarnel::MapSettings settings_;
  MessageShower showMessage_;
  HtmlControl* html_;
  MapHost* host_;
  PositionConverter* converter_;
  HttpClient* search_ = nullptr;
  QTimer* placeTimer_;
  QTimer* followTimer_;
  bool pageReady_ = false;
  bool markersPlaced_ = false;

  QHash<QString, quarnel::TankMarker> shown_;
  // The serial of each tank's latest conversion: older answers are dropped.
  QHash<QString, quint64> conversionSerial_;
  quint64 nextSerial_ = 0;
  int conversionsUnderWay_ = 0;
  QSet<QString> reportedFailures_;
  QJsonArray pendingTanks_;
  QStringList pendingRemovals_;
  bool flushScheduled_ = false;
  quint64 searchSerial_ = 0;
  int searchesUnderWay_ = 0;
};

}  // namespace quarnel::ui
