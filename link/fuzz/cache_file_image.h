#pragma once
// The input format of cache_loader_fuzz, shared with the seed generator:
//   u8 flags: bit 0 cache file present, bit 1 fix its checksum,
//             bit 2 backup present, bit 3 fix its checksum
//   u8 size choice of the cache file, u8 size choice of the backup
//   then patches until the end: u8 target (even: cache, odd: backup),
//   u24 offset, u8 length, that many bytes.
#include <cstdint>
#include <vector>

#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "fuzz_input.h"
#include "tables/cache_layout.h"

namespace pelmark::fuzz {

inline constexpr size_t kCacheFileSize = kCacheDataBytes + 4;

enum CacheFlags : uint8_t { kCachePresent = 1, kCacheFixCrc = 2, kBackupPresent = 4, kBackupFixCrc = 8 };

inline size_t CacheFileSizeFor(uint8_t choice) {
  switch (choice % 8) {
    case 0: return kCacheFileSize;
    case 1: return kCacheFileSize - 1;
    case 2: return kCacheFileSize + 1;
    case 3: return 4;
    case 4: return 0;
    case 5: return 2687616 + 4;  // the largest data part a lenient reader takes
    case 6: return 5;
    default: return 1000 + choice;
  }
}

struct CacheFileImages {
  bool cachePresent = false, backupPresent = false;
  std::vector<uint8_t> cache, backup;
};

// Decodes into f, reusing its buffers.
inline void DecodeCacheFiles(FuzzInput& in, CacheFileImages& f) {
  const uint8_t flags = in.U8();
  f.cachePresent = flags & kCachePresent;
  f.backupPresent = flags & kBackupPresent;
  f.cache.assign(CacheFileSizeFor(in.U8()), 0);
  f.backup.assign(CacheFileSizeFor(in.U8()), 0);
  while (!in.Empty()) {
    auto& target = (in.U8() & 1) ? f.backup : f.cache;
    const size_t offset = in.U24();
    const std::vector<uint8_t> bytes = in.Bytes(in.U8());
    for (size_t i = 0; i < bytes.size() && offset + i < target.size(); ++i) target[offset + i] = bytes[i];
  }
  for (auto [fix, image] : {std::pair{(flags & kCacheFixCrc) != 0, &f.cache}, {(flags & kBackupFixCrc) != 0, &f.backup}})
    if (fix && image->size() >= 4) PutU32(image->data() + image->size() - 4, FileChecksum(image->data(), image->size() - 4));
}

}  // namespace pelmark::fuzz
