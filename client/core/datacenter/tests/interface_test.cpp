// Binding the link library by name.
#include <gtest/gtest.h>

#include "core/datacenter/pelmark_binding.h"

namespace quarnel {
namespace {

TEST(PelmarkBinding, AvailabilityFollowsTheExportsFound) {
  struct Case {
    const char* library;
    bool available;
    bool startFound;
    const char* reasonNames;  // what the reason of an unavailable binding names
  } cases[] = {
      {"libpelmark-that-does-not-exist.so", false, false, "libpelmark-that-does-not-exist.so"},
      {FAKE_LIBRARY_COMPLETE, true, true, ""},                         // without ChanelCmdStat
      {FAKE_LIBRARY_WITHOUT_SERVER_IP, false, true, "lacks GetServerIp"},  // later names still bound
  };
  for (const auto& c : cases) {
    PelmarkBinding binding(c.library);
    EXPECT_EQ(binding.Available(), c.available) << c.library;
    EXPECT_EQ(binding.Functions().Start != nullptr, c.startFound) << c.library;
    if (c.available) {
      EXPECT_EQ(binding.LoadError(), "");
    } else {
      EXPECT_NE(binding.LoadError().find(c.reasonNames), std::string::npos) << binding.LoadError();
    }
    if (c.startFound) {
      EXPECT_NE(binding.Functions().GetChanelCmd, nullptr) << c.library;
    }
  }
}

}  // namespace
}  // namespace quarnel
