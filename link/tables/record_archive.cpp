#include "tables/record_archive.h"

#include <cstring>

#include "codec/commands.h"
#include "tables/cache_layout.h"

namespace pelmark {

RecordArchive::RecordArchive(uint8_t* entries, int entrySize, int recordSize)
    : entries_(entries), entrySize_(entrySize), recordSize_(recordSize) {}

bool RecordArchive::IsFree(int index) const {
  static constexpr uint8_t kZeroId[kInstrumentIdSize] = {};
  return std::memcmp(Entry(index) + kArchiveRecordOffset, kZeroId, kInstrumentIdSize) == 0;
}

void RecordArchive::Store(uint8_t* entry, const uint8_t* record, const uint8_t* deviceText32) {
  std::memset(entry, 0, static_cast<size_t>(entrySize_));
  std::memcpy(entry + kArchiveRecordOffset, record, static_cast<size_t>(recordSize_));
  if (deviceText32) std::memcpy(entry + kArchiveTextOffset, deviceText32, kArchiveTextSize);
}

bool RecordArchive::Insert(const uint8_t* record, const uint8_t* deviceText32) {
  for (int i = 0; i < kArchiveEntries; ++i) {
    uint8_t* entry = EntryAt(i);
    if (IsFree(i)) {
      Store(entry, record, deviceText32);
      return true;
    }
    if (std::memcmp(entry + kArchiveRecordOffset, record, static_cast<size_t>(recordSize_)) == 0) return false;
  }
  constexpr int kKept = kArchiveEntries - kArchiveDropOnWrap;
  std::memmove(EntryAt(0), EntryAt(kArchiveDropOnWrap), static_cast<size_t>(kKept) * entrySize_);
  std::memset(EntryAt(kKept), 0, static_cast<size_t>(kArchiveDropOnWrap) * entrySize_);
  Store(EntryAt(kKept), record, deviceText32);
  return true;
}

}  // namespace pelmark
