#pragma once
// One kept alarm: what was raised for which tank, and what became of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// The stored numbers of the kinds; never renumber them.
enum class AlarmKind : int32_t {
  kLowMaterial = 1,  // "缺料报警": remaining weight at or below the alarm weight
  kBadReading = 2,   // "读数异常": a reading no scale can give
  kOffline = 3,      // "离线报警": the instrument's online flag left 1
  // "预计缺料": the forecast reaches the alarm weight within [alarm] ForecastHours
  kForecastLow = 4,
};
inline constexpr int kAlarmKindCount = 4;

// "缺料报警", "读数异常" or "离线报警".
std::string_view AlarmKindName(AlarmKind kind);
// The kind stored as this number, or none for a number of no kind.
std::optional<AlarmKind> AlarmKindFromNumber(int64_t number);

struct AlarmRecord {
  int64_t id = 0;  // unique, in raising order
  AlarmKind kind = AlarmKind::kLowMaterial;
  std::string tankNo;        // UTF-8
  std::string instrumentId;  // the device table's key: "%02X %02X ... %02X"
  int32_t remaining = 0;     // remaining weight when raised (-1: no valid reading)
  int32_t alarmWeight = 0;   // the tank's alarm weight when raised
  int64_t raisedAt = 0;      // seconds since 1970-01-01 00:00 UTC
  std::optional<int64_t> acknowledgedAt;
  std::string acknowledgedBy;  // user name of the session that acknowledged it
  std::optional<int64_t> clearedAt;
  // Whose alarm it is: the user name of the session that raised it and the
  // data server ("a.b.c.d:port"). Only that account on that server sees it.
  std::string account;
  std::string server;
  // Why it ended when its cause did not go away ("设备已不在列表中"); empty
  // for an alarm that is open or cleared by its tank's recovery.
  std::string note;

  bool Acknowledged() const { return acknowledgedAt.has_value(); }
  bool Cleared() const { return clearedAt.has_value(); }
  friend bool operator==(const AlarmRecord&, const AlarmRecord&) = default;
};

}  // namespace quarnel
