#pragma once
// Derives the link state from what the library exports at each periodic
// check (login and device-table flags) and says each transition once: the
// loss of the link with the time of the data shown, its return, a login
// whose device table does not come, and the pause of the alarm checks.
#include <cstdint>
#include <string>
#include <vector>

#include "core/datacenter/link_state.h"
#include "core/store/device_time.h"

namespace quarnel {

inline constexpr const char* kLinkRestoredText = "与服务器的连接已恢复";
inline constexpr const char* kTableOverdueText = "已登录，设备列表尚未收到，正在重试";
inline constexpr const char* kAlarmsPausedText = "连接中断期间暂停报警检查";

// "与服务器的连接已中断，显示的数据截至 HH:MM:SS"
std::string LinkLostText(const std::string& clock);
// "HH:MM:SS" of a time in seconds since 1970 UTC, in local time.
std::string ClockText(int64_t unixSeconds, const LocalTimeConverter& toLocal);

class LinkTracker {
 public:
  // A login without a device table for this long is reported.
  static constexpr int64_t kTableOverdueSeconds = 20;

  struct Line {
    std::string text;
    int32_t kind = 0;  // StatusKind
    friend bool operator==(const Line&, const Line&) = default;
  };

  explicit LinkTracker(LocalTimeConverter toLocal = SystemLocalTime) : toLocal_(std::move(toLocal)) {}

  void SetServer(std::string server) { state_.server = std::move(server); }
  // One check: the library's flags now. Returns the status lines of the
  // transitions it saw, in order.
  std::vector<Line> Observe(bool loggedIn, bool tableReady, int64_t now);
  // The alarm scan was skipped because the table is not current: the pause
  // line once per outage.
  std::vector<Line> ScanSkipped();

  const LinkState& State() const { return state_; }

 private:
  LocalTimeConverter toLocal_;
  LinkState state_;
  int64_t loginSince_ = 0;  // when the current wait for a table began
  bool pauseSaid_ = false;
};

}  // namespace quarnel
