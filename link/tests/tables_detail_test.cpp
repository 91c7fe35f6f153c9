#include <gtest/gtest.h>

#include "protocol/byte_order.h"
#include "tables/base_tables.h"
#include "tables/cache_layout.h"
#include "tables_test_support.h"

namespace pelmark {
namespace {

using testing::Bytes;
using testing::DeviceId;
using testing::MakeDevice;

// Detail entries reach the tables only through the cache image.
class DetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables_.Allocate();
    image_.assign(kCacheDataBytes, 0);
  }
  void AddDetail(int index, uint8_t device, uint16_t stamp) {
    uint8_t* entry = image_.data() + kDetailTableOffset + size_t(index) * kDetailEntrySize;
    const Bytes id = DeviceId(device);
    std::memcpy(entry, id.data(), 8);
    entry[100] = 0x5A;
    PutU16(entry + kDetailStampOffset, stamp);
  }
  void LoadImage() { ASSERT_TRUE(tables_.LoadCacheImage(image_.data(), image_.size())); }
  static Bytes Device(uint8_t n, uint8_t tracking, uint16_t detailStamp, uint8_t outdated) {
    Bytes d = MakeDevice(n);
    d[42] = tracking;
    d[45] = outdated;
    PutU16(d.data() + 202, detailStamp);
    return d;
  }
  void SetDevices(const std::vector<Bytes>& devices) {
    const Bytes all = testing::Join(devices);
    tables_.ApplyDeviceReply(all.data(), static_cast<int>(devices.size()), true);
  }
  uint8_t Outdated(int slot) {
    Bytes out(kGprsBaseInfoSize);
    EXPECT_TRUE(tables_.DeviceByIndex(slot, out.data()));
    return out[45];
  }
  bool DetailPresent(int index) {
    const uint8_t* entry = tables_.CachedTables() + kDetailTableOffset + size_t(index) * kDetailEntrySize;
    return Bytes(entry, entry + kDetailEntrySize) != Bytes(kDetailEntrySize, 0);
  }

  BaseTables tables_;
  Bytes image_;
};

TEST_F(DetailTest, PurgeKeepsOnlyEntriesOfTrackedDevices) {
  AddDetail(0, 1, 10);  // device tracked
  AddDetail(1, 2, 10);  // device present, not tracked
  AddDetail(2, 3, 10);  // device unknown
  LoadImage();
  SetDevices({Device(1, 1, 10, 0), Device(2, 0, 10, 0)});
  tables_.PurgeDetails();
  EXPECT_TRUE(DetailPresent(0));
  EXPECT_FALSE(DetailPresent(1));
  EXPECT_FALSE(DetailPresent(2));
  EXPECT_TRUE(tables_.ArchivesChanged());
}

TEST_F(DetailTest, PurgeWithNothingToClearLeavesTheFlag) {
  AddDetail(0, 1, 10);
  LoadImage();
  SetDevices({Device(1, 1, 10, 0)});
  tables_.PurgeDetails();
  EXPECT_FALSE(tables_.ArchivesChanged());
}

struct FlagCase {
  const char* name;
  uint8_t tracking;       // device byte 42
  bool hasDetail;
  uint16_t detailStamp;   // in the detail entry
  uint8_t received;       // byte 45 as received
  uint8_t expected;       // byte 45 afterwards
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class DetailFlagTest : public DetailTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(DetailFlagTest, OutdatedFlag) {
  const FlagCase& c = GetParam();
  if (c.hasDetail) AddDetail(5, 1, c.detailStamp);
  LoadImage();
  SetDevices({Device(1, c.tracking, 0x1234, c.received)});
  tables_.RefreshDetailFlags();
  EXPECT_EQ(Outdated(1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetailFlagTest,
    ::testing::Values(FlagCase{"NoDetailEntry", 1, false, 0, 0, 1},
                      FlagCase{"StampDiffers", 1, true, 0x1235, 0, 1},
                      FlagCase{"StampEqual", 1, true, 0x1234, 1, 0},
                      FlagCase{"NotTrackedKeepsReceivedOne", 0, false, 0, 1, 1},
                      FlagCase{"NotTrackedKeepsReceivedZero", 2, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmark
