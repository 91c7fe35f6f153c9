// The store's revision: it moves exactly when rows may have changed, so a
// reader can skip re-reading rows that are still the same.
#include <gtest/gtest.h>

#include "core/store/device_store.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

using test::InfoRecord;
using test::LiveRecord;
using test::TestId;

TEST(DeviceStoreRevision, MovesOnlyWhenRowsChange) {
  test::TempDir dir;
  DeviceStore store;
  EXPECT_EQ(store.Revision(), 0u);
  ASSERT_TRUE(store.OpenDeviceStore(dir.path() / "Database.db", "pw"));
  LiveRecord a;
  a.WithId(TestId(1)).Tank("A1").Remaining(100);
  LiveRecord b;
  b.WithId(TestId(2)).Tank("B2").Remaining(200);
  std::vector<uint8_t> both(a.data(), a.data() + pelmark::kGprsBaseInfoSize);
  both.insert(both.end(), b.data(), b.data() + pelmark::kGprsBaseInfoSize);

  uint64_t seen = store.Revision();
  ASSERT_TRUE(store.UpdateLiveValuesBatch(both.data(), 2));  // two inserts
  EXPECT_NE(store.Revision(), seen);

  // The same live values again, alone and as a batch: no row changes.
  seen = store.Revision();
  ASSERT_TRUE(store.UpdateLiveValuesBatch(both.data(), 2));
  ASSERT_TRUE(store.UpdateLiveValues(a.data()));
  EXPECT_EQ(store.Revision(), seen);

  // One changed remaining weight, a device information record, a clear.
  a.Remaining(99);
  ASSERT_TRUE(store.UpdateLiveValues(a.data()));
  EXPECT_NE(store.Revision(), seen);
  seen = store.Revision();
  InfoRecord info;
  info.WithId(TestId(2)).Company("华北砂浆");
  ASSERT_TRUE(store.UpdateInfoValues(info.data()));
  EXPECT_NE(store.Revision(), seen);
  seen = store.Revision();
  ASSERT_TRUE(store.ClearDevices());
  EXPECT_NE(store.Revision(), seen);
  seen = store.Revision();
  ASSERT_TRUE(store.ClearDevices());  // already empty
  EXPECT_EQ(store.Revision(), seen);

  // Reads do not move it.
  std::vector<DeviceRecord> rows;
  ASSERT_TRUE(store.LoadDevices(rows, "罐号"));
  store.FindDeviceByTank("A1");
  EXPECT_EQ(store.Revision(), seen);
}

}  // namespace
}  // namespace quarnel
