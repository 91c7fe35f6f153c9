#include "core/datacenter/link_tracker.h"

#include <cstdio>

#include "core/datacenter/command_codes.h"

namespace quarnel {

std::string LinkLostText(const std::string& clock) { return "与服务器的连接已中断，显示的数据截至 " + clock; }

std::string ClockText(int64_t unixSeconds, const LocalTimeConverter& toLocal) {
  const LocalSeconds local = toLocal(static_cast<uint32_t>(unixSeconds));
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::hh_mm_ss<std::chrono::seconds> time(local - day);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

std::vector<LinkTracker::Line> LinkTracker::Observe(bool loggedIn, bool tableReady, int64_t now) {
  std::vector<Line> lines;
  const bool current = loggedIn && tableReady;
  const bool wasConnected = state_.connected;
  const bool wasLoggedIn = state_.loggedIn;
  if (current) {
    // A return only after a loss: the first table of the run is the
    // device query's own news.
    if (!wasConnected && state_.tableTime != 0) lines.push_back({kLinkRestoredText, STATUS_SUCCESS});
    state_.tableTime = now;
    state_.tableTries = 0;
    state_.tableOverdue = false;
    pauseSaid_ = false;
  } else {
    if (wasConnected) lines.push_back({LinkLostText(ClockText(state_.tableTime, toLocal_)), STATUS_FAILURE});
    if (loggedIn) {
      if (!wasLoggedIn || wasConnected) {
        loginSince_ = now;
        state_.tableTries = 0;
        state_.tableOverdue = false;
      }
      ++state_.tableTries;
      if (!state_.tableOverdue && now - loginSince_ >= kTableOverdueSeconds) {
        state_.tableOverdue = true;
        lines.push_back({kTableOverdueText, STATUS_FAILURE});
      }
    } else {
      state_.tableTries = 0;
      state_.tableOverdue = false;
    }
  }
  state_.loggedIn = loggedIn;
  state_.connected = current;
  return lines;
}

std::vector<LinkTracker::Line> LinkTracker::ScanSkipped() {
  // Before the first table there is nothing an alarm could be raised on.
  if (pauseSaid_ || state_.tableTime == 0) return {};
  pauseSaid_ = true;
  return {{kAlarmsPausedText, STATUS_FAILURE}};
}

}  // namespace quarnel
