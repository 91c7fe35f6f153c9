/*
 * Builds the query URL for a place-search service and reads the service's JSON answer into one
 * position and name. The two functions share no state: the caller sends the URL itself and passes
 * the reply bytes back. Coordinates may arrive as numbers or as numeric strings, and only the
 * first entry with a usable latitude and longitude counts.
 */
#include "ui/views/map/place_search.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <cmath>

namespace quarnel::ui {

namespace {

// Accepts a JSON number, or a string that parses as one after trimming (" 39.91 " gives 39.91);
// any other value, an infinity or NaN gives nothing.
std::optional<double> NumberOf(const QJsonValue& value) {
  double number = 0;
  if (value.isDouble()) {
    number = value.toDouble();
  } else if (value.isString()) {
    bool ok = false;
    number = value.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace

QUrl PlaceSearchUrl(const QString& serviceUrl, const QString& text) {
  QUrl url(serviceUrl);
  QUrlQuery query(url);
  query.addQueryItem(QStringLiteral("q"), text);
  query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
  query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
  url.setQuery(query);
  return url;
}

std::optional<FoundPlace> ParsePlaceSearchReply(const QByteArray& reply) {
  const QJsonDocument document = QJsonDocument::fromJson(reply);
  if (!document.isArray()) return std::nullopt;
  for (const QJsonValue& entry : document.array()) {
    const QJsonObject place = entry.toObject();
    const std::optional<double> lat = NumberOf(place.value(QStringLiteral("lat")));
    const std::optional<double> lon = NumberOf(place.value(QStringLiteral("lon")));
    if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) continue;
    return FoundPlace{{*lon, *lat}, place.value(QStringLiteral("display_name")).toString()};
  }
  return std::nullopt;
}

}  // namespace quarnel::ui
