#include "ui/views/map/geo/conversion_reply.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quarnel {
namespace {

constexpr std::string_view kStatusOpening = "{\"status\":";
constexpr std::string_view kSecondResult = "},{\"x\":";
constexpr std::string_view kYMember = ",\"y\":";
constexpr std::string_view kClosing = "}]}";

std::optional<double> WholeNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool Unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    if (Unreserved(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace

std::string ConversionRequestUrl(std::string_view serviceUrl, GeoPoint wgs84, std::string_view accessKey) {
  char coords[160];
  std::snprintf(coords, sizeof coords, "coords=%.5f,%.5f;%.5f,%.5f&from=1&to=5&ak=", wgs84.x, wgs84.y, wgs84.x,
                wgs84.y);
  std::string url(serviceUrl);
  url += url.find('?') == std::string::npos ? '?' : '&';
  return url + coords + PercentEncoded(accessKey);
}

std::optional<GeoPoint> ParseConversionReply(std::string_view reply) {
  std::string_view text = reply.substr(0, reply.find('\n'));
  if (text.ends_with('\r')) text.remove_suffix(1);
  if (!text.starts_with(kStatusOpening) || text.size() <= kStatusOpening.size() ||
      text[kStatusOpening.size()] != '0')
    return std::nullopt;

  const size_t second = text.find(kSecondResult);
  if (second == std::string_view::npos || second + kSecondResult.size() >= text.size()) return std::nullopt;
  text.remove_prefix(second + kSecondResult.size());

  const size_t yMember = text.find(kYMember);
  if (yMember == std::string_view::npos || yMember == 0 || yMember + kYMember.size() >= text.size())
    return std::nullopt;
  const std::optional<double> x = WholeNumber(text.substr(0, yMember));
  text.remove_prefix(yMember + kYMember.size());

  const size_t closing = text.find(kClosing);
  if (closing == std::string_view::npos || closing == 0) return std::nullopt;
  const std::optional<double> y = WholeNumber(text.substr(0, closing));
  if (!x || !y) return std::nullopt;
  return GeoPoint{*x, *y};
}

}  // namespace quarnel
