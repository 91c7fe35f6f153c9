#pragma once
// The coordinate-conversion service: its request and the reading of its
// answer. The request asks for the same point twice, so that the answer holds
// two results and the second is found behind a fixed separator:
//   {"status":0,"result":[{"x":114.2,"y":29.5},{"x":114.2,"y":29.5}]}
// No Qt here: the reader is also the entry point of a fuzzing harness.
#include <optional>
#include <string>
#include <string_view>

#include "ui/views/map/geo/geo_point.h"

namespace quarnel {

// The service URL with the query for one WGS84 point (from=1) to the map's
// datum (to=5) and the access key, percent-encoded. A URL that already has a
// query gets the parameters appended with '&'.
std::string ConversionRequestUrl(std::string_view serviceUrl, GeoPoint wgs84, std::string_view accessKey);

// The converted point of an answer, read from its first line: status 0,
// then the second result's x and y, each a whole finite number. Nothing for
// any other answer.
std::optional<GeoPoint> ParseConversionReply(std::string_view reply);

}  // namespace quarnel
