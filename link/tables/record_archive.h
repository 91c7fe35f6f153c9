#pragma once
// One archive of device records that the server hands out only once: 512
// entries in arrival order, each the reserved 4 bytes, the 32-byte device
// text and the record. Works on memory owned by the tables.
#include <cstdint>

namespace pelmark {

class RecordArchive {
 public:
  // entries points to kArchiveEntries entries of entrySize bytes each;
  // recordSize is the length of one record (entrySize - 36).
  RecordArchive(uint8_t* entries, int entrySize, int recordSize);

  // Stores the record at the first free entry, or, when all entries are
  // taken, drops the oldest 64 and stores it behind the remaining 448. A
  // record already held byte for byte is skipped. deviceText32 (may be null
  // for an unknown device) fills the entry's device text. Returns whether the
  // archive changed.
  bool Insert(const uint8_t* record, const uint8_t* deviceText32);

  // An entry is free when the first 8 bytes of its record are zero.
  bool IsFree(int index) const;
  const uint8_t* Entry(int index) const { return entries_ + static_cast<long>(index) * entrySize_; }

 private:
  uint8_t* EntryAt(int index) { return entries_ + static_cast<long>(index) * entrySize_; }
  void Store(uint8_t* entry, const uint8_t* record, const uint8_t* deviceText32);

  uint8_t* entries_;
  int entrySize_;
  int recordSize_;
};

}  // namespace pelmark
