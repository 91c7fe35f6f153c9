#pragma once
// The time column of the device table: a local date and time that may be
// null. Stored in the database as "YYYY-MM-DD HH:MM:SS".
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

using LocalSeconds = std::chrono::local_seconds;

struct DeviceTime {
  // The origin of the date type, 30 December 1899 00:00, is a new record's time.
  static LocalSeconds Origin();
  static DeviceTime Null() { return DeviceTime{LocalSeconds{}, false}; }
  static DeviceTime At(LocalSeconds value) { return DeviceTime{value, true}; }

  LocalSeconds value = Origin();
  bool valid = true;

  friend bool operator==(const DeviceTime&, const DeviceTime&) = default;
};

// Local time of the information records: seconds since 1970 UTC -> local.
using LocalTimeConverter = std::function<LocalSeconds(uint32_t unixSeconds)>;

// The process's time zone (localtime_r).
LocalSeconds SystemLocalTime(uint32_t unixSeconds);

std::string FormatDeviceTime(LocalSeconds value);
// Accepts exactly "YYYY-MM-DD HH:MM:SS" with a real calendar date.
std::optional<LocalSeconds> ParseDeviceTime(std::string_view text);

LocalSeconds MakeLocalTime(int year, unsigned month, unsigned day, int hour, int minute,
                           int second);

}  // namespace quarnel
