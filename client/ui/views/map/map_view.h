#pragma once
// MapView, the view "地图": every positioned tank of the device snapshot as a
// marker on our own Leaflet page (HtmlControl), coloured by its state, with
// a pop-up, clustered when the map is zoomed out.
//
// Placing: once the page has loaded and a snapshot holds devices, a marker
// per device with a position, and the map fitted to show them all. From then
// on the markers follow every new snapshot: tanks that appear, move, change
// state or go are added, moved, recoloured or removed on the same page; only
// changed rows are looked at and only changed markers are sent. The view is
// made once and kept for the run: while another view is shown, changes wait
// and reach the page when the map is shown again.
//
// Positions are converted to the tiles' datum without ever blocking: on this
// machine, or by the conversion service whose answers arrive later. A tank
// whose position cannot be converted is left off the map and named in a
// status line. Every text reaches the page as JSON data.
//
// Locate zooms to a tank by its number until it stands out of its cluster,
// opens its pop-up and marks it; Search runs the page's GetPoint: the
// account's tanks first, then the place-search service, else the page's
// "not found" message. Both wait for the page when it has not loaded yet.
// A pop-up's actions reach the program as tankActionRequested.
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "core/settings/map_settings.h"
#include "ui/views/map/geo/tank_marker.h"

namespace quarnel::ui {

class Core;
class HtmlControl;
class HttpClient;
class MapHost;
class PositionConverter;

class MapView : public QWidget {
  Q_OBJECT
 public:
  // A tank's pop-up offers TankAction::History24h and TankAction::DeviceInfo
  // (tankActionRequested's action, ui/views/tank_action.h).
  static inline const QString kPageUrl = QStringLiteral("qrc:/map/map.html");

  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

  MapView(Core& core, QWidget* parent = nullptr, MessageShower showMessage = {});

  HtmlControl* HtmlCtrl() const { return html_; }
  bool PageReady() const { return pageReady_; }
  // The first placing has run.
  bool MarkersPlaced() const { return markersPlaced_; }
  // Nothing is under way: no conversion or search awaits an answer and the
  // page has been given every change (which waits while the view is hidden).
  bool Settled() const;
  // The markers the page was given, by instrument ID.
  const QHash<QString, quarnel::TankMarker>& Markers() const { return shown_; }

 public slots:
  // Shows the tank with this number out of its cluster with its pop-up open;
  // says so when it has no usable position.
  void Locate(const QString& tankNo);
  // Looks the text up as the page's search does.
  void Search(const QString& text);

 signals:
  // The page has been given a batch of marker changes.
  void markersSent();
  // The operator chose an action (TankAction) in a tank's pop-up.
  void tankActionRequested(QString instrumentId, int action);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnPageLoaded(bool ok);
  void ShowDevices(quarnel::DeviceSnapshotPtr snapshot);
  void PlaceFirst();
  void ApplyDevices(const quarnel::DeviceSnapshotPtr& previous);
  bool SameDevicesAs(const quarnel::DeviceSnapshotPtr& previous) const;
  void ApplyChangedRows(const quarnel::DeviceSnapshot& previous);
  void ConvertRow(const quarnel::DeviceSnapshotPtr& snapshot, size_t index, const QString& key);
  void Converted(const quarnel::DeviceRow& device, std::optional<quarnel::GeoPoint> position);
  void ConversionEnded();
  // Runs now when the page has loaded, else once it has.
  void WhenPageReady(std::function<void()> call);
  void LocateByPosition(const quarnel::DeviceRow& device);
  void QueueRemoval(const QString& key);
  void ScheduleFlush();
  void Flush();
  void Geocode(const QString& text);
  void SearchPlaces(const QString& text, quint64 serial);
  // The devices of the snapshot in tank number order.
  std::vector<const quarnel::DeviceRow*> ByTankNumber() const;

  Core& core_;
  quarnel::MapSettings settings_;
  MessageShower showMessage_;
  HtmlControl* html_;
  MapHost* host_;
  PositionConverter* converter_;
  HttpClient* search_ = nullptr;
  quarnel::DeviceSnapshotPtr snapshot_;
  bool pageReady_ = false;
  bool markersPlaced_ = false;

  QHash<QString, quarnel::TankMarker> shown_;
  // The serial of each tank's latest conversion: older answers are dropped.
  QHash<QString, quint64> conversionSerial_;
  quint64 nextSerial_ = 0;
  int conversionsUnderWay_ = 0;
  QSet<QString> reportedFailures_;
  // Changes for the page, latest per tank.
  QHash<QString, quarnel::TankMarker> pendingTanks_;
  QSet<QString> pendingRemovals_;
  bool flushScheduled_ = false;
  // The first placing shows every tank once its positions are in.
  bool fitWanted_ = false;
  std::vector<std::function<void()>> whenPageReady_;
  quint64 searchSerial_ = 0;
  int searchesUnderWay_ = 0;
};

}  // namespace quarnel::ui
