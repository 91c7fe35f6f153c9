#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tables/base_tables.h"
#include "tables/cache_layout.h"
#include "tables_test_support.h"

namespace pelmark {
namespace {

using testing::Bytes;
using testing::DeviceId;
using testing::Join;
using testing::MakeArchiveRecord;
using testing::MakeDevice;
using testing::MakeUser;

class DeviceTableTest : public ::testing::Test {
 protected:
  void SetUp() override { tables_.Allocate(); }
  void Full(const std::vector<Bytes>& devices) {
    const Bytes all = Join(devices);
    tables_.ApplyDeviceReply(all.data(), static_cast<int>(devices.size()), true);
  }
  void Update(const std::vector<Bytes>& devices) {
    const Bytes all = Join(devices);
    tables_.ApplyDeviceReply(all.data(), static_cast<int>(devices.size()), false);
  }
  Bytes Slot(int slot) {
    Bytes out(kGprsBaseInfoSize, 0xEE);
    EXPECT_TRUE(tables_.DeviceByIndex(slot, out.data())) << "slot " << slot;
    return out;
  }
  BaseTables tables_;
};

TEST_F(DeviceTableTest, FullListFillsSlotsFromOneInOrder) {
  Full({MakeDevice(1), MakeDevice(2), MakeDevice(3)});
  EXPECT_EQ(tables_.CountDevices(), 3);
  EXPECT_EQ(Slot(1), MakeDevice(1));
  EXPECT_EQ(Slot(3), MakeDevice(3));
}

TEST_F(DeviceTableTest, FullListReplacesEverything) {
  Full({MakeDevice(1), MakeDevice(2), MakeDevice(3)});
  Full({MakeDevice(9)});
  EXPECT_EQ(tables_.CountDevices(), 1);
  EXPECT_EQ(Slot(1), MakeDevice(9));
  Bytes out(kGprsBaseInfoSize, 0xEE);
  EXPECT_FALSE(tables_.DeviceByIndex(2, out.data()));
}

TEST_F(DeviceTableTest, EmptyFullListEmptiesTable) {
  Full({MakeDevice(1)});
  tables_.ApplyDeviceReply(nullptr, 0, true);
  EXPECT_EQ(tables_.CountDevices(), 0);
}

TEST_F(DeviceTableTest, FullListBeyondCapacityKeepsFirst800) {
  std::vector<Bytes> many;
  for (int i = 0; i < 801; ++i) {
    Bytes d = MakeDevice(static_cast<uint8_t>(i));
    d[6] = static_cast<uint8_t>(i >> 8);  // keep the 801 IDs distinct
    many.push_back(d);
  }
  Full(many);
  EXPECT_EQ(tables_.CountDevices(), 800);
  EXPECT_EQ(Slot(800), many[799]);
  Bytes out(kGprsBaseInfoSize);
  EXPECT_FALSE(tables_.DeviceById(many[800].data(), out.data()));
}

TEST_F(DeviceTableTest, UpdateReplacesInPlaceAndNeverAdds) {
  Full({MakeDevice(1), MakeDevice(2)});
  Bytes changed = MakeDevice(2, "moved");
  Update({changed, MakeDevice(7)});
  EXPECT_EQ(tables_.CountDevices(), 2);
  EXPECT_EQ(Slot(2), changed);
  Bytes out(kGprsBaseInfoSize);
  EXPECT_FALSE(tables_.DeviceById(DeviceId(7).data(), out.data()));
}

TEST_F(DeviceTableTest, UpdateTouchesOnlyTheFirstSlotWithTheId) {
  Full({MakeDevice(4, "first"), MakeDevice(4, "second")});
  Update({MakeDevice(4, "new")});
  EXPECT_EQ(Slot(1), MakeDevice(4, "new"));
  EXPECT_EQ(Slot(2), MakeDevice(4, "second"));
}

TEST_F(DeviceTableTest, LookupByIdReturnsFirstSlot) {
  Full({MakeDevice(1), MakeDevice(5, "a"), MakeDevice(5, "b")});
  Bytes out(kGprsBaseInfoSize);
  ASSERT_TRUE(tables_.DeviceById(DeviceId(5).data(), out.data()));
  EXPECT_EQ(out, MakeDevice(5, "a"));
}

TEST_F(DeviceTableTest, RefusedLookupsLeaveBufferUntouched) {
  Full({MakeDevice(1)});
  const Bytes zeroId(8, 0);
  Bytes out(kGprsBaseInfoSize, 0xEE);
  EXPECT_FALSE(tables_.DeviceByIndex(0, out.data()));
  EXPECT_FALSE(tables_.DeviceByIndex(801, out.data()));
  EXPECT_FALSE(tables_.DeviceByIndex(2, out.data()));  // empty slot
  EXPECT_FALSE(tables_.DeviceById(zeroId.data(), out.data()));
  EXPECT_FALSE(tables_.DeviceById(nullptr, out.data()));
  EXPECT_FALSE(tables_.DeviceByIndex(1, nullptr));
  EXPECT_EQ(out, Bytes(kGprsBaseInfoSize, 0xEE));
}

TEST_F(DeviceTableTest, StampListHasFourBytesPerOccupiedSlotInOrder) {
  Full({MakeDevice(1), MakeDevice(2)});
  std::vector<uint8_t> stamps(800 * 4, 0xEE);
  ASSERT_EQ(tables_.WriteDeviceStamps(stamps.data()), 8);
  EXPECT_EQ(Bytes(stamps.begin(), stamps.begin() + 8), (Bytes{1, 0xA0, 1, 0xB0, 2, 0xA0, 2, 0xB0}));
}

TEST_F(DeviceTableTest, FullStampListFitsTheDocumentedBuffer) {
  std::vector<Bytes> many;
  for (int i = 0; i < 800; ++i) {
    Bytes d = MakeDevice(static_cast<uint8_t>(i));
    d[6] = static_cast<uint8_t>(i >> 8);
    many.push_back(d);
  }
  Full(many);
  std::vector<uint8_t> stamps(800 * 4);
  EXPECT_EQ(tables_.WriteDeviceStamps(stamps.data()), 3200);
}

class UserTableTest : public ::testing::Test {
 protected:
  void SetUp() override { tables_.Allocate(); }
  void Apply(const std::vector<Bytes>& users, bool full) {
    const Bytes all = Join(users);
    tables_.ApplyUserReply(all.data(), static_cast<int>(users.size()), full);
  }
  BaseTables tables_;
};

TEST_F(UserTableTest, OnlyNamesOfFourToFifteenCharactersCount) {
  Bytes sixteen(kUserBaseInfoSize, 0);
  std::memset(sixteen.data(), 'x', 16);  // no terminator inside the field
  Apply({MakeUser("abc"), MakeUser("abcd"), MakeUser("fifteen_chars__"), sixteen, MakeUser("")}, true);
  EXPECT_EQ(tables_.CountUsers(), 2);
  Bytes out(kUserBaseInfoSize, 0xEE);
  EXPECT_FALSE(tables_.UserByIndex(1, out.data()));
  EXPECT_TRUE(tables_.UserByIndex(2, out.data()));
  EXPECT_TRUE(tables_.UserByIndex(3, out.data()));
  EXPECT_FALSE(tables_.UserByIndex(4, out.data()));
  EXPECT_FALSE(tables_.UserByIndex(801, out.data()));
}

TEST_F(UserTableTest, LookupByNameReturnsTheLastSlot) {
  Apply({MakeUser("alice", 1), MakeUser("bobby", 2), MakeUser("alice", 3)}, true);
  Bytes out(kUserBaseInfoSize);
  ASSERT_TRUE(tables_.UserByName("alice", out.data()));
  EXPECT_EQ(out, MakeUser("alice", 3));
}

TEST_F(UserTableTest, LookupByNameRefusesBadNames) {
  Apply({MakeUser("alice")}, true);
  Bytes out(kUserBaseInfoSize, 0xEE);
  for (const char* name : {"ali", "alice_and_more_1", "alic", ""}) EXPECT_FALSE(tables_.UserByName(name, out.data())) << name;
  EXPECT_FALSE(tables_.UserByName(nullptr, out.data()));
  EXPECT_EQ(out, Bytes(kUserBaseInfoSize, 0xEE));
}

TEST_F(UserTableTest, UpdateReplacesFirstSlotWithTheNameAndDropsUnknownNames) {
  Apply({MakeUser("alice", 1), MakeUser("alice", 2)}, true);
  Apply({MakeUser("alice", 9), MakeUser("carol", 5)}, false);
  EXPECT_EQ(tables_.CountUsers(), 2);
  Bytes out(kUserBaseInfoSize);
  ASSERT_TRUE(tables_.UserByIndex(1, out.data()));
  EXPECT_EQ(out, MakeUser("alice", 9));
  EXPECT_FALSE(tables_.UserByName("carol", out.data()));
}

TEST_F(UserTableTest, FullListBeyondCapacityKeepsFirst800) {
  std::vector<Bytes> many;
  for (int i = 0; i < 900; ++i) many.push_back(MakeUser(("user" + std::to_string(i)).c_str()));
  Apply(many, true);
  EXPECT_EQ(tables_.CountUsers(), 800);
  Bytes out(kUserBaseInfoSize);
  EXPECT_TRUE(tables_.UserByName("user799", out.data()));
  EXPECT_FALSE(tables_.UserByName("user800", out.data()));
}

TEST_F(UserTableTest, StampListCoversOccupiedSlotsOnly) {
  Apply({MakeUser("alice", 4), MakeUser("ab"), MakeUser("bobby", 6)}, true);
  std::vector<uint8_t> stamps(800 * 4);
  ASSERT_EQ(tables_.WriteUserStamps(stamps.data()), 8);
  EXPECT_EQ(Bytes(stamps.begin(), stamps.begin() + 8), (Bytes{4, 0, 5, 0, 6, 0, 7, 0}));
}

TEST(TablesLifecycle, EveryOperationFailsWhileNotAllocated) {
  BaseTables tables;
  const Bytes device = MakeDevice(1);
  tables.ApplyDeviceReply(device.data(), 1, true);
  tables.StoreShortRecords(device.data(), 1);
  Bytes out(kGprsBaseInfoSize, 0xEE);
  std::vector<uint8_t> stamps(800 * 4);
  EXPECT_EQ(tables.CountDevices(), 0);
  EXPECT_EQ(tables.CountUsers(), 0);
  EXPECT_FALSE(tables.DeviceByIndex(1, out.data()));
  EXPECT_FALSE(tables.DeviceById(DeviceId(1).data(), out.data()));
  EXPECT_FALSE(tables.UserByIndex(1, out.data()));
  EXPECT_FALSE(tables.UserByName("alice", out.data()));
  EXPECT_EQ(tables.WriteDeviceStamps(stamps.data()), 0);
  EXPECT_FALSE(tables.LoadCache("alice"));
  EXPECT_FALSE(tables.SaveCache("alice"));
  EXPECT_FALSE(tables.ArchivesChanged());
  EXPECT_EQ(out, Bytes(kGprsBaseInfoSize, 0xEE));
}

TEST(TablesLifecycle, ReleaseForgetsEverything) {
  BaseTables tables;
  tables.Allocate();
  const Bytes device = MakeDevice(1);
  tables.ApplyDeviceReply(device.data(), 1, true);
  tables.StoreShortRecords(Bytes(20, 1).data(), 1);
  tables.Release();
  EXPECT_FALSE(tables.ArchivesChanged());
  tables.Allocate();
  EXPECT_EQ(tables.CountDevices(), 0);
}

// Allocating again reuses the memory and clears only the parts written
// since; every way of writing must count.
TEST(TablesLifecycle, AllocatingAgainClearsWhateverWasWritten) {
  const Bytes device = MakeDevice(1), user = MakeUser("alice", 3);
  Bytes image(kCacheDataBytes);
  for (size_t i = 0; i < image.size(); i += 4093) image[i] = static_cast<uint8_t>(i | 1);
  const std::vector<std::pair<const char*, void (*)(BaseTables&, const Bytes&, const Bytes&, const Bytes&)>> writers = {
      {"devices", [](BaseTables& t, const Bytes& d, const Bytes&, const Bytes&) { t.ApplyDeviceReply(d.data(), 1, true); }},
      {"users", [](BaseTables& t, const Bytes&, const Bytes& u, const Bytes&) { t.ApplyUserReply(u.data(), 1, true); }},
      {"short", [](BaseTables& t, const Bytes&, const Bytes&, const Bytes&) {
         t.StoreShortRecords(MakeArchiveRecord(kShortRecordSize, 1, 5).data(), 1);
       }},
      {"long", [](BaseTables& t, const Bytes&, const Bytes&, const Bytes&) {
         t.StoreLongRecords(MakeArchiveRecord(kLongRecordSize, 1, 6).data(), 1);
       }},
      {"image", [](BaseTables& t, const Bytes&, const Bytes&, const Bytes& i) { t.LoadCacheImage(i.data(), i.size()); }},
  };
  for (const auto& [name, write] : writers) {
    BaseTables tables;
    tables.Allocate();
    write(tables, device, user, image);
    tables.Allocate();
    EXPECT_EQ(tables.CountDevices(), 0) << name;
    EXPECT_EQ(tables.CountUsers(), 0) << name;
    EXPECT_EQ(Bytes(tables.CachedTables(), tables.CachedTables() + kCacheDataBytes), Bytes(kCacheDataBytes, 0))
        << name;
  }
}

}  // namespace
}  // namespace pelmark
