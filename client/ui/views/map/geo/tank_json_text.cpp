#include "ui/views/map/geo/tank_json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ui/views/map/geo/tank_popup.h"

namespace quarnel {

namespace {

std::string_view StateKey(TankState state) {
  switch (state) {
    case TankState::Normal:
      return "normal";
    case TankState::Low:
      return "low";
    case TankState::Offline:
      return "offline";
    case TankState::BadReading:
      return "bad";
  }
  return "";
}

void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  out.append(text, written.ptr);
}

void AppendKey(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += "\":";
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 || static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
      // U+2028 and U+2029 end a line in a script.
      out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void AppendTankJsonText(std::string& out, const TankMarker& marker) {
  out += '{';
  AppendKey(out, "key");
  AppendJsonString(out, marker.key);
  out += ',';
  AppendKey(out, "label");
  AppendJsonString(out, marker.label);
  out += ',';
  AppendKey(out, "tankNo");
  AppendJsonString(out, marker.tankNo);
  out += ',';
  AppendKey(out, "site");
  AppendJsonString(out, marker.site);
  out += ',';
  AppendKey(out, "remaining");
  out += std::to_string(marker.remaining);
  out += ',';
  AppendKey(out, "state");
  AppendJsonString(out, StateKey(marker.state));
  out += ',';
  AppendKey(out, "stateName");
  AppendJsonString(out, StateName(marker.state));
  out += ',';
  AppendKey(out, "severity");
  out += std::to_string(Severity(marker.state));
  out += ',';
  AppendKey(out, "low");
  out += NeedsMaterialCheck(marker.state) ? "true" : "false";
  out += ',';
  AppendKey(out, "stuck");
  out += marker.stuck ? "true" : "false";
  out += ',';
  AppendKey(out, "stale");
  out += marker.stale ? "true" : "false";
  out += ',';
  AppendKey(out, "popup");
  out += '[';
  bool first = true;
  for (const std::string& line : PopupLines(marker)) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, line);
  }
  out += "],";
  AppendKey(out, "x");
  AppendNumber(out, marker.position.x);
  out += ',';
  AppendKey(out, "y");
  AppendNumber(out, marker.position.y);
  out += '}';
}

}  // namespace quarnel
