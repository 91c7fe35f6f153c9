#pragma once
// What the map page asks of the program through its web channel ("mapHost"):
// the geocoder behind the page's GetPoint and the actions of a tank's pop-up.
#include <QObject>

namespace quarnel::ui {

class MapHost : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void geocode(const QString& address) { emit geocodeRequested(address); }
  Q_INVOKABLE void tankAction(const QString& instrumentId, int action) { emit tankActionRequested(instrumentId, action); }

 signals:
  void geocodeRequested(const QString& address);
  void tankActionRequested(const QString& instrumentId, int action);
};

}  // namespace quarnel::ui
