// Binding the link library by name.
#include <gtest/gtest.h>

#include "core/datacenter/pelmark_binding.h"

namespace quarnel {
namespace {

TEST(CInterface, AvailabilityFollowsTheExportsFound) {
  struct Case {
    const char* library;
    bool available;
    bool startFound;
  } cases[] = {
      {"libpelmark-that-does-not-exist.so", false, false},
      {FAKE_LIBRARY_COMPLETE, true, true},          // without ChanelCmdStat
      {FAKE_LIBRARY_WITHOUT_SERVER_IP, false, true},  // later names still bound
  };
  for (const auto& c : cases) {
    CInterface binding(c.library);
    EXPECT_EQ(binding.Available(), c.available) << c.library;
    EXPECT_EQ(binding.Functions().Start != nullptr, c.startFound) << c.library;
    if (c.startFound) {
      EXPECT_NE(binding.Functions().GetChanelCmd, nullptr) << c.library;
    }
  }
}

}  // namespace
}  // namespace quarnel
