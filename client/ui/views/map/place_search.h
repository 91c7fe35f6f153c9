#pragma once
// The place-search service, answering in Nominatim's JSON form: an array of
// places, each with "lat" and "lon" (numbers or number texts) and a
// "display_name".
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

#include "ui/views/map/geo/geo_point.h"

namespace quarnel::ui {

struct FoundPlace {
  quarnel::GeoPoint position;  // WGS84
  QString name;
};

// The service URL with q=<text>, format=json and limit=1 added to its query.
QUrl PlaceSearchUrl(const QString& serviceUrl, const QString& text);

// The first place of an answer with a valid position; nothing otherwise.
std::optional<FoundPlace> ParsePlaceSearchReply(const QByteArray& reply);

}  // namespace quarnel::ui
