#pragma once
// What the map page asks of the program through its web channel ("mapHost"):
// the geocoder behind the page's GetPoint.
#include <QObject>

namespace quarnel::ui {

class MapHost : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void geocode(const QString& address) { emit geocodeRequested(address); }

 signals:
  void geocodeRequested(const QString& address);
};

}  // namespace quarnel::ui
