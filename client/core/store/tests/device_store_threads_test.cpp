#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>
#include <vector>

#include "core/store/device_store.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

using test::InfoRecord;
using test::LiveRecord;
using test::TestId;

// The refresh and the information answers run on different threads and may
// both report a device the table has not seen yet: it must end up in exactly
// one row, and nothing may be lost or torn.
TEST(DeviceStoreThreadsTest, ConcurrentUpdatesAddEachDeviceOnce) {
  test::TempDir dir;
  DeviceStore store;
  ASSERT_TRUE(store.OpenDeviceStore(dir.path() / "Database.db", "Trv8Lq2Wm5Zc"));

  constexpr int kDevices = 200;
  constexpr int kChunk = 20;
  std::vector<uint8_t> live(kDevices * pelmark::kGprsBaseInfoSize);
  std::vector<InfoRecord> info(kDevices);
  for (int i = 0; i < kDevices; ++i) {
    LiveRecord r;
    r.WithId(TestId(static_cast<uint16_t>(i))).Tank("L").Remaining(i);
    std::copy(r.data(), r.data() + pelmark::kGprsBaseInfoSize, live.begin() + i * pelmark::kGprsBaseInfoSize);
    info[static_cast<size_t>(i)].WithId(TestId(static_cast<uint16_t>(i))).Tank("I").Mortar("M5");
  }

  std::latch start(3);
  bool liveOk = true, infoOk = true, readsOk = true;
  std::thread refresh([&] {
    start.arrive_and_wait();
    for (int i = 0; i < kDevices; i += kChunk) {
      liveOk &= store.UpdateLiveValuesBatch(live.data() + i * pelmark::kGprsBaseInfoSize, kChunk);
    }
  });
  std::thread answers([&] {
    start.arrive_and_wait();
    for (int i = kDevices - 1; i >= 0; --i) infoOk &= store.UpdateInfoValues(info[i].data());
  });
  std::thread view([&] {
    start.arrive_and_wait();
    std::vector<DeviceRecord> rows;
    for (int i = 0; i < 20; ++i) readsOk &= store.LoadDevices(rows, "罐号");
  });
  refresh.join();
  answers.join();
  view.join();
  EXPECT_TRUE(liveOk);
  EXPECT_TRUE(infoOk);
  EXPECT_TRUE(readsOk);

  std::vector<DeviceRecord> rows;
  ASSERT_TRUE(store.LoadDevices(rows, "仪表SN号"));
  ASSERT_EQ(rows.size(), static_cast<size_t>(kDevices));
  std::set<std::string> ids;
  for (size_t i = 0; i < rows.size(); ++i) {
    ids.insert(rows[i].instrumentId);
    EXPECT_EQ(rows[i].remaining, static_cast<int32_t>(i));  // the live values arrived
    EXPECT_EQ(rows[i].mortarType, "M5");                    // and the information values
    EXPECT_EQ(rows[i].tankNo, "I");
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(kDevices));
}

}  // namespace
}  // namespace quarnel
