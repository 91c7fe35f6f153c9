#pragma once
// The input format of cache_loader_fuzz, shared with the seed generator:
//   u8 flags: bit 0 cache file present, bit 1 fix its checksum,
//             bit 2 backup present, bit 3 fix its checksum,
//             bit 4 save the loaded tables and load the saved file again,
//             bit 5 writes fail, bit 6 renames fail
//   u8 size choice of the cache file, u8 size choice of the backup
//   then patches until the end: u8 target (even: cache, odd: backup),
//   u24 offset, u8 length, that many bytes.
//
// A file is zeros except for its patches (and the checksum the harness
// fixes), so it is held as its size and its patched bytes: its checksum and
// the expected tables cost what the patches do, not what the 2.6 MB of the
// file would.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "protocol/byte_order.h"
#include "tables/cache_layout.h"

namespace pelmark::fuzz {

inline constexpr size_t kCacheFileSize = kCacheDataBytes + 4;
inline constexpr size_t kLargestFileSize = 2687616 + 4;  // the largest data part a lenient reader takes

enum CacheFlags : uint8_t {
  kCachePresent = 1,
  kCacheFixCrc = 2,
  kBackupPresent = 4,
  kBackupFixCrc = 8,
  kSaveAndReload = 16,
  kRefuseWrites = 32,
  kRefuseRenames = 64
};

inline size_t CacheFileSizeFor(uint8_t choice) {
  switch (choice % 8) {
    case 0: return kCacheFileSize;
    case 1: return kCacheFileSize - 1;
    case 2: return kCacheFileSize + 1;
    case 3: return 4;
    case 4: return 0;
    case 5: return kLargestFileSize;
    case 6: return 5;
    default: return 1000 + choice;
  }
}

// The CRC-32 (the file checksum) of n zero bytes appended to a text whose
// CRC-32 is crc, in O(log n): zlib's combination with the CRC of the zero
// run, itself combined from the CRCs of runs of 2^k zeros.
inline uint32_t Crc32AppendZeros(uint32_t crc, size_t n) {
  static const std::array<uint32_t, 40> powers = [] {
    std::array<uint32_t, 40> p{};
    const uint8_t zero = 0;
    p[0] = static_cast<uint32_t>(crc32(0, &zero, 1));
    for (size_t k = 1; k < p.size(); ++k)
      p[k] = static_cast<uint32_t>(crc32_combine(p[k - 1], p[k - 1], static_cast<z_off_t>(size_t{1} << (k - 1))));
    return p;
  }();
  for (size_t k = 0; n > 0; ++k, n >>= 1)
    if (n & 1) crc = static_cast<uint32_t>(crc32_combine(crc, powers[k], static_cast<z_off_t>(size_t{1} << k)));
  return crc;
}

// A file of `size` bytes, zero but for `bytes` (offset order, one entry per
// offset, all below size).
struct SparseFile {
  bool present = false;
  size_t size = 0;
  std::vector<std::pair<size_t, uint8_t>> bytes;

  // The CRC-32 of the first n bytes.
  uint32_t Checksum(size_t n) const {
    uint32_t crc = 0;
    size_t at = 0;
    for (const auto& [offset, byte] : bytes) {
      if (offset >= n) break;
      crc = Crc32AppendZeros(crc, offset - at);
      crc = static_cast<uint32_t>(crc32(crc, &byte, 1));
      at = offset + 1;
    }
    return Crc32AppendZeros(crc, n - at);
  }
  uint8_t At(size_t offset) const {
    const auto it = std::lower_bound(bytes.begin(), bytes.end(), std::pair<size_t, uint8_t>{offset, 0});
    return it != bytes.end() && it->first == offset ? it->second : 0;
  }
  // A whole cache file whose checksum is right.
  bool ValidCache() const {
    if (!present || size != kCacheFileSize) return false;
    const uint32_t stored = uint32_t{At(kCacheDataBytes)} | uint32_t{At(kCacheDataBytes + 1)} << 8 |
                            uint32_t{At(kCacheDataBytes + 2)} << 16 | uint32_t{At(kCacheDataBytes + 3)} << 24;
    return stored == Checksum(kCacheDataBytes);
  }
};

struct CacheFileImages {
  bool saveAndReload = false;
  bool refuseWrites = false;
  bool refuseRenames = false;
  SparseFile cache, backup;
};

namespace cache_image_detail {

// Sorts by offset; of several bytes at one offset the last patched wins.
// Settles in place: the vector keeps its buffer from run to run, so a run
// allocates no more than it frees and libFuzzer has no leak to look for.
inline void Settle(std::vector<std::pair<size_t, uint8_t>>& bytes) {
  std::stable_sort(bytes.begin(), bytes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t kept = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i + 1 < bytes.size() && bytes[i + 1].first == bytes[i].first) continue;  // a later patch wins
    bytes[kept++] = bytes[i];
  }
  bytes.resize(kept);
}

inline void FixChecksum(SparseFile& file) {
  if (file.size < 4) return;
  const size_t at = file.size - 4;
  uint8_t checksum[4];
  PutU32(checksum, file.Checksum(at));
  std::erase_if(file.bytes, [at](const auto& entry) { return entry.first >= at; });
  for (size_t i = 0; i < 4; ++i) file.bytes.emplace_back(at + i, checksum[i]);
}

}  // namespace cache_image_detail

// Decodes into f, reusing its buffers.
inline void DecodeCacheFiles(FuzzInput& in, CacheFileImages& f) {
  const uint8_t flags = in.U8();
  f.cache.present = flags & kCachePresent;
  f.backup.present = flags & kBackupPresent;
  f.saveAndReload = flags & kSaveAndReload;
  f.refuseWrites = flags & kRefuseWrites;
  f.refuseRenames = flags & kRefuseRenames;
  f.cache.size = CacheFileSizeFor(in.U8());
  f.backup.size = CacheFileSizeFor(in.U8());
  f.cache.bytes.clear();
  f.backup.bytes.clear();
  while (!in.Empty()) {
    SparseFile& target = (in.U8() & 1) ? f.backup : f.cache;
    const size_t offset = in.U24();
    const std::vector<uint8_t> bytes = in.Bytes(in.U8());
    for (size_t i = 0; i < bytes.size() && offset + i < target.size; ++i) target.bytes.emplace_back(offset + i, bytes[i]);
  }
  for (SparseFile* file : {&f.cache, &f.backup}) cache_image_detail::Settle(file->bytes);
  if (flags & kCacheFixCrc) cache_image_detail::FixChecksum(f.cache);
  if (flags & kBackupFixCrc) cache_image_detail::FixChecksum(f.backup);
}

}  // namespace pelmark::fuzz
