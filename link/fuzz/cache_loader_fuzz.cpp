// The cache loader fed arbitrary cache and backup files. The harness fixes
// the checksum when the input asks for it, so the loader behind the checksum
// is reached; then the loaded tables are checked against the file rules, and
// when the input asks for it, a save followed by a load must give the same
// tables back. Writes and renames fail when the input asks for it, and a save
// that fails must leave the cache file as it was.
//
// The work of a run follows its input: the files are kept in memory,
// checksums of the zeros in them are combined rather than computed and the
// tables stay allocated across runs.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "cache_file_image.h"
#include "fuzz_check.h"
#include "memory_files.h"
#include "tables/base_tables.h"
#include "tables/cache_layout.h"

namespace {

using pelmark::fuzz::Check;
using pelmark::fuzz::MemoryFiles;
using pelmark::fuzz::SparseFile;

const char* const kUser = "fuzzuser";
const std::string kCacheName = "fuzzuser.bin";
const std::string kBackupName = "fuzzuser.bak";

void Store(const std::string& name, const SparseFile& file) {
  MemoryFiles& files = MemoryFiles::Instance();
  if (!file.present) {
    files.Remove(name);
    return;
  }
  std::vector<uint8_t>& bytes = files.Create(name, file.size);
  for (const auto& [offset, byte] : file.bytes) bytes[offset] = byte;
}

uint64_t VersionOf(const std::string& name) {
  const MemoryFiles::File* file = MemoryFiles::Instance().Find(name);
  return file ? file->version : 0;
}

// The tables hold the file's data: its patched bytes, zeros elsewhere (or
// zeros throughout when no file was valid). The zeros are compared against
// a small block that stays in the processor's cache, so the check reads the
// 2.6 MB of the tables once and nothing else.
bool TablesHold(const uint8_t* tables, const SparseFile* valid) {
  static const std::array<uint8_t, 64 * 1024> kZeros{};
  const auto zeros = [&](size_t from, size_t to) {
    for (size_t at = from; at < to; at += kZeros.size())
      if (std::memcmp(tables + at, kZeros.data(), std::min(kZeros.size(), to - at)) != 0) return false;
    return true;
  };
  size_t at = 0;
  if (valid) {
    for (const auto& [offset, byte] : valid->bytes) {
      if (offset >= pelmark::kCacheDataBytes) break;
      if (!zeros(at, offset) || tables[offset] != byte) return false;
      at = offset + 1;
    }
  }
  return zeros(at, pelmark::kCacheDataBytes);
}

struct World {
  World() {
    // The two names trade buffers at every rename.
    MemoryFiles::Instance().Reserve(kCacheName, pelmark::fuzz::kLargestFileSize);
    MemoryFiles::Instance().Reserve(kBackupName, pelmark::fuzz::kLargestFileSize);
    tables.Allocate();
    again.Allocate();
  }
  pelmark::fuzz::CacheFileImages files;
  pelmark::BaseTables tables, again;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  MemoryFiles& disk = MemoryFiles::Instance();
  pelmark::fuzz::FuzzInput in(data, size);
  pelmark::fuzz::DecodeCacheFiles(in, w.files);
  Store(kCacheName, w.files.cache);
  Store(kBackupName, w.files.backup);
  disk.refuseWrites = w.files.refuseWrites;
  disk.refuseRenames = w.files.refuseRenames;

  const bool cacheValid = w.files.cache.ValidCache();
  const bool backupValid = w.files.backup.ValidCache();
  const SparseFile* valid = cacheValid ? &w.files.cache : backupValid ? &w.files.backup : nullptr;

  // Whatever the last run left in the tables, the load replaces or wipes.
  const uint64_t cacheBefore = VersionOf(kCacheName);
  Check(w.tables.LoadCache(kUser) == (valid != nullptr));
  Check(TablesHold(w.tables.CachedTables(), valid));
  if (!cacheValid && backupValid) {
    // A restored backup has become the cache file; when it could not be
    // renamed it stays the backup, and the cache file stays as it was.
    const bool restored = !w.files.refuseRenames;
    Check((disk.Find(kBackupName) == nullptr) == restored);
    Check((VersionOf(kCacheName) == cacheBefore) == !restored);
  } else {
    Check(VersionOf(kCacheName) == cacheBefore);
  }

  if (w.files.saveAndReload) {
    w.tables.PurgeDetails();  // no devices: every detail entry goes
    const uint64_t cacheBeforeSave = VersionOf(kCacheName);
    const bool saved = w.tables.SaveCache(kUser);
    Check(saved == !(w.files.refuseWrites || w.files.refuseRenames));
    if (saved) {
      Check(w.again.LoadCache(kUser));
      Check(std::memcmp(w.again.CachedTables(), w.tables.CachedTables(), pelmark::kCacheDataBytes) == 0);
    } else {
      // Until its last step a save leaves the cache file alone.
      Check(VersionOf(kCacheName) == cacheBeforeSave);
    }
  }
  return 0;
}
