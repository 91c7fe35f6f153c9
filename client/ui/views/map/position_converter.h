#pragma once
// Converts the devices' WGS84 positions to the datum of the map's tiles:
// through the coordinate-conversion service when one is set (each position
// asked once, answers kept), otherwise on this machine. Answers arrive on the
// user-interface thread, at once for a local or known conversion (or one
// that failed within the last minute), later for a request; never after the
// converter is gone.
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QVector>
#include <functional>
#include <optional>
#include <string>

#include "ui/views/map/geo/datum_conversion.h"
#include "ui/views/map/geo/geo_point.h"

namespace quarnel::ui {

class HttpClient;

class PositionConverter : public QObject {
  Q_OBJECT
 public:
  using Answer = std::function<void(std::optional<quarnel::GeoPoint>)>;
  // A position whose request failed is not asked again before this long.
  static constexpr qint64 kRetryAfterMs = 60000;

  // serviceUrl empty: local conversion to the datum.
  PositionConverter(std::string serviceUrl, std::string accessKey, quarnel::MapDatum datum,
                    QObject* parent = nullptr);

  bool UsesService() const { return !serviceUrl_.empty(); }
  void Convert(quarnel::GeoPoint wgs84, Answer answer);
  // Requests under way.
  int PendingCount() const { return static_cast<int>(waiting_.size()); }

 private:
  using Key = QPair<double, double>;
  void Answered(const Key& key, std::optional<quarnel::GeoPoint> result);

  std::string serviceUrl_;
  std::string accessKey_;
  quarnel::MapDatum datum_;
  HttpClient* http_ = nullptr;
  QHash<Key, quarnel::GeoPoint> known_;
  QElapsedTimer clock_;
  QHash<Key, qint64> failedAt_;
  QHash<Key, QVector<Answer>> waiting_;
};

}  // namespace quarnel::ui
