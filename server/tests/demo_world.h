#pragma once
// A seeded demo world in memory and a handler that answers raw request
// frames, for tests that need real data behind the commands.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "commands/request_handler.h"
#include "demo/demo_seed.h"
#include "raw_link_client.h"

namespace sandrel::testing {

// 2026-06-15 12:00 local time.
inline int64_t FixedNow() {
  struct tm t {};
  t.tm_year = 126;
  t.tm_mon = 5;
  t.tm_mday = 15;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&t));
}

class DemoWorld : public ::testing::Test {
 protected:
  DemoWorld() { SeedDemo(fleet, 7, now); }

  // Handles one request; nothing when the server would not answer.
  std::optional<Reply> Call(const std::string& user, const std::string& password, uint16_t cmd,
                            const std::vector<uint8_t>& data) {
    const auto frame = BuildRequestFrame(user, password, cmd, ++seq, data);
    last = handler.Handle(frame.data(), static_cast<int>(frame.size()));
    if (last.reply.empty()) return std::nullopt;
    return ParseFrame(last.reply);
  }
  std::optional<Reply> Demo(uint16_t cmd, const std::vector<uint8_t>& data) { return Call("demo", "demo1234", cmd, data); }

  Account Get(const std::string& name) { return *fleet.accounts.FindByName(name); }

  int64_t now = FixedNow();
  Fleet fleet{":memory:"};
  RequestHandler handler{fleet, [this] { return now; }};
  RequestOutcome last;
  uint32_t seq = 1000;
};

}  // namespace sandrel::testing
