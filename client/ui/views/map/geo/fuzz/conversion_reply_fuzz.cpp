// The conversion service's answer, as the map reads it for every tank it
// places, from arbitrary bytes. Checks:
// - any answer gives either nothing or a point of two finite numbers, and
//   only its first line counts;
// - an answer the service could send, built from two numbers of the input
//   (the shortest text that reads back as each), gives exactly those numbers,
//   whatever follows its first line; with an infinity or NaN it gives
//   nothing.
//
// Input: two doubles (8 bytes each, as in memory), then the rest, which is
// read on its own as a whole answer and also follows the built answer as
// further lines.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "ui/views/map/geo/conversion_reply.h"

namespace {

using pelmark::fuzz::Check;
using quarnel::GeoPoint;
using quarnel::ParseConversionReply;

double DoubleAt(const uint8_t* bytes) {
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::string Shortest(double value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  Check(error == std::errc{});
  return std::string(text, end);
}

void AnyAnswer(std::string_view reply) {
  const std::optional<GeoPoint> point = ParseConversionReply(reply);
  Check(!point || (std::isfinite(point->x) && std::isfinite(point->y)));
  const size_t feed = reply.find('\n');
  if (feed != std::string_view::npos) Check(ParseConversionReply(reply.substr(0, feed)) == point);
}

void ServiceAnswer(double x, double y, std::string_view laterLines) {
  const std::string first = "{\"x\":" + Shortest(x + 0.5) + ",\"y\":" + Shortest(y) + "}";
  const std::string second = "{\"x\":" + Shortest(x) + ",\"y\":" + Shortest(y) + "}";
  const std::string reply = "{\"status\":0,\"result\":[" + first + "," + second + "]}\r\n" + std::string(laterLines);
  const std::optional<GeoPoint> point = ParseConversionReply(reply);
  if (!std::isfinite(x) || !std::isfinite(y)) {
    Check(!point);  // "inf" or "nan" is no position
    return;
  }
  Check(point.has_value() && point->x == x && point->y == y);

  // The same answer with another status is refused.
  std::string refused = reply;
  refused[std::string_view("{\"status\":").size()] = '1';
  Check(!ParseConversionReply(refused));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  AnyAnswer(input);
  if (size < 16) return 0;
  const std::string_view rest = input.substr(16);
  AnyAnswer(rest);
  ServiceAnswer(DoubleAt(data), DoubleAt(data + 8), rest);
  return 0;
}
