#include <gtest/gtest.h>

#include "tables/base_tables.h"
#include "tables/cache_layout.h"
#include "tables_test_support.h"

namespace pelmark {
namespace {

using testing::Bytes;
using testing::MakeArchiveRecord;
using testing::MakeDevice;

struct ArchiveKind {
  const char* name;
  int recordSize;
  int entrySize;
  size_t offset;  // within the cached tables
  void (BaseTables::*store)(const uint8_t*, int);
};
void PrintTo(const ArchiveKind& c, std::ostream* os) { *os << c.name; }

const ArchiveKind kKinds[] = {
    {"Short", kShortRecordSize, kShortEntrySize, kShortArchiveOffset, &BaseTables::StoreShortRecords},
    {"Long", kLongRecordSize, kLongEntrySize, kLongArchiveOffset, &BaseTables::StoreLongRecords},
};

class ArchiveTest : public ::testing::TestWithParam<ArchiveKind> {
 protected:
  void SetUp() override {
    tables_.Allocate();
    const Bytes known = MakeDevice(1, "No. 3 Ring Road");
    tables_.ApplyDeviceReply(known.data(), 1, true);
  }
  Bytes Record(uint8_t device, uint32_t serial) { return MakeArchiveRecord(GetParam().recordSize, device, serial); }
  void Store(const Bytes& record) { (tables_.*GetParam().store)(record.data(), 1); }
  // Entry index 0..511 (entry number minus one).
  const uint8_t* Entry(int index) {
    return tables_.CachedTables() + GetParam().offset + size_t(index) * GetParam().entrySize;
  }
  Bytes RecordAt(int index) { return {Entry(index) + 36, Entry(index) + 36 + GetParam().recordSize}; }
  Bytes TextAt(int index) { return {Entry(index) + 4, Entry(index) + 36}; }
  bool IsFree(int index) { return Bytes(Entry(index), Entry(index) + GetParam().entrySize) == Bytes(GetParam().entrySize, 0); }

  BaseTables tables_;
};

TEST_P(ArchiveTest, RecordsGoToTheFirstFreeEntryInArrivalOrder) {
  const Bytes a = Record(1, 1), b = Record(2, 2);
  const Bytes both = testing::Join({a, b});
  (tables_.*GetParam().store)(both.data(), 2);
  EXPECT_EQ(RecordAt(0), a);
  EXPECT_EQ(RecordAt(1), b);
  EXPECT_TRUE(IsFree(2));
  EXPECT_TRUE(tables_.ArchivesChanged());
}

TEST_P(ArchiveTest, KnownDeviceGivesItsTextUnknownDeviceZero) {
  Store(Record(1, 1));
  Store(Record(2, 2));
  const Bytes device = MakeDevice(1, "No. 3 Ring Road");
  EXPECT_EQ(TextAt(0), Bytes(device.begin() + 8, device.begin() + 40));
  EXPECT_EQ(TextAt(1), Bytes(32, 0));
  EXPECT_EQ(Bytes(Entry(0), Entry(0) + 4), Bytes(4, 0));  // reserved bytes
}

TEST_P(ArchiveTest, DuplicateIsStoredOnceAndChangesNothing) {
  Store(Record(1, 7));
  tables_.ClearArchivesChanged();
  Store(Record(1, 7));
  EXPECT_FALSE(tables_.ArchivesChanged());
  EXPECT_TRUE(IsFree(1));
}

TEST_P(ArchiveTest, FullArchiveDropsTheOldest64) {
  for (uint32_t serial = 1; serial <= 513; ++serial) Store(Record(2, serial));
  EXPECT_EQ(RecordAt(0), Record(2, 65));    // 65th record moved to the front
  EXPECT_EQ(RecordAt(447), Record(2, 512));
  EXPECT_EQ(RecordAt(448), Record(2, 513));  // entry 449 holds the newest
  for (int i = 449; i < 512; ++i) EXPECT_TRUE(IsFree(i)) << "entry " << i + 1;
}

TEST_P(ArchiveTest, ArchiveKeepsFillingAfterAWrap) {
  for (uint32_t serial = 1; serial <= 514; ++serial) Store(Record(2, serial));
  EXPECT_EQ(RecordAt(449), Record(2, 514));
  EXPECT_TRUE(IsFree(450));
}

TEST_P(ArchiveTest, DuplicateOfARecordInAFullArchiveDoesNotWrap) {
  for (uint32_t serial = 1; serial <= 512; ++serial) Store(Record(2, serial));
  Store(Record(2, 300));
  EXPECT_EQ(RecordAt(0), Record(2, 1));
  EXPECT_EQ(RecordAt(511), Record(2, 512));
}

INSTANTIATE_TEST_SUITE_P(Archives, ArchiveTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmark
