/*
 * Turns WGS84 positions into the tile datum, either locally or with one HTTP request per distinct
 * position. Convert checks three hashes keyed by the exact coordinate pair to decide what to do:
 * answer from the cache, refuse because of a recent failure, join a request already under way, or
 * start a new one. Answered then settles every waiter of that key at once.
 */
#include "ui/views/map/position_converter.h"

#include "ui/net/http_client.h"
#include "ui/views/map/geo/conversion_reply.h"

namespace quarnel::ui {

using quarnel::GeoPoint;

PositionConverter::PositionConverter(std::string serviceUrl, std::string accessKey, quarnel::MapDatum datum,
                                     QObject* parent)
    : QObject(parent), serviceUrl_(std::move(serviceUrl)), accessKey_(std::move(accessKey)), datum_(datum) {
  if (UsesService()) http_ = new HttpClient(this);
  clock_.start();
}

void PositionConverter::Convert(GeoPoint wgs84, Answer answer) {
  if (!UsesService()) {
    answer(quarnel::ConvertFromWgs84(wgs84, datum_));
    return;
  }
  const Key key(wgs84.x, wgs84.y);
  if (const auto known = known_.constFind(key); known != known_.constEnd()) {
    answer(*known);
    return;
  }
  // A failure at elapsed 10000 ms refuses the same key at 50000 (40000 < 60000) and lets it be
  // asked again at 75000.
  if (const auto failed = failedAt_.constFind(key);
      failed != failedAt_.constEnd() && clock_.elapsed() - *failed < kRetryAfterMs) {
    answer(std::nullopt);
    return;
  }
  auto waiting = waiting_.find(key);
  if (waiting != waiting_.end()) {
    waiting->push_back(std::move(answer));
    return;
  }
  waiting_.insert(key, {std::move(answer)});
  const QUrl url(QString::fromStdString(quarnel::ConversionRequestUrl(serviceUrl_, wgs84, accessKey_)));
  http_->Get(url, [this, key](const std::optional<QByteArray>& body) {
    std::optional<GeoPoint> result;
    if (body) result = quarnel::ParseConversionReply(std::string_view(body->constData(), body->size()));
    Answered(key, result);
  });
}

void PositionConverter::Answered(const Key& key, std::optional<GeoPoint> result) {
  if (result) {
    known_.insert(key, *result);
    failedAt_.remove(key);
  } else {
    failedAt_.insert(key, clock_.elapsed());
  }
  // The list is taken out before the callbacks run, so a callback that converts the same key again
  // hits known_ or failedAt_ instead of joining a list that nobody will answer.
  const QVector<Answer> answers = waiting_.take(key);
  for (const Answer& answer : answers) answer(result);
}

}  // namespace quarnel::ui
