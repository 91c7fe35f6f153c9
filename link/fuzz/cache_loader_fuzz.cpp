// The cache loader fed arbitrary cache and backup files. The harness fixes
// the checksum when the input asks for it, so the loader behind the checksum
// is reached; then the loaded tables are checked against the file rules, and
// when the input asks for it, a save followed by a load must give the same
// tables back.
//
// The work of a run follows its input: files are written as holes with the
// patched bytes in them (in a folder in memory), checksums of the zeros are
// combined rather than computed and the tables stay allocated across runs.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "cache_file_image.h"
#include "fuzz_check.h"
#include "fuzz_work_dir.h"
#include "tables/base_tables.h"
#include "tables/cache_layout.h"

namespace {

using pelmark::fuzz::Check;
using pelmark::fuzz::SparseFile;

const char* const kUser = "fuzzuser";

// Writes the file as a hole of its size with the patched bytes in it.
void WriteOrRemove(const char* name, const SparseFile& file) {
  std::remove(name);
  if (!file.present) return;
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0);
  Check(::ftruncate(fd, static_cast<off_t>(file.size)) == 0);
  for (size_t i = 0; i < file.bytes.size();) {
    // One write per run of neighbouring bytes.
    uint8_t run[256];
    size_t n = 0;
    const size_t start = file.bytes[i].first;
    while (i < file.bytes.size() && n < sizeof run && file.bytes[i].first == start + n) run[n++] = file.bytes[i++].second;
    Check(::pwrite(fd, run, n, static_cast<off_t>(start)) == static_cast<ssize_t>(n));
  }
  Check(::close(fd) == 0);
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
    tables.Allocate();
    again.Allocate();
  }
  pelmark::fuzz::WorkDir workDir{"cache-loader-fuzz"};
  pelmark::fuzz::CacheFileImages files;
  pelmark::BaseTables tables, again;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  const pelmark::fuzz::WorkDir::Inside inside(w.workDir.fd());
  pelmark::fuzz::FuzzInput in(data, size);
  pelmark::fuzz::DecodeCacheFiles(in, w.files);
  WriteOrRemove("fuzzuser.bin", w.files.cache);
  WriteOrRemove("fuzzuser.bak", w.files.backup);

  const bool cacheValid = w.files.cache.ValidCache();
  const bool backupValid = w.files.backup.ValidCache();
  const SparseFile* valid = cacheValid ? &w.files.cache : backupValid ? &w.files.backup : nullptr;

  // Whatever the last run left in the tables, the load replaces or wipes.
  Check(w.tables.LoadCache(kUser) == (valid != nullptr));
  Check(TablesHold(w.tables.CachedTables(), valid));
  // A restored backup has become the cache file.
  if (!cacheValid && backupValid) Check(!std::filesystem::exists("fuzzuser.bak"));

  if (w.files.saveAndReload) {
    w.tables.PurgeDetails();  // no devices: every detail entry goes
    Check(w.tables.SaveCache(kUser));
    Check(w.again.LoadCache(kUser));
    Check(std::memcmp(w.again.CachedTables(), w.tables.CachedTables(), pelmark::kCacheDataBytes) == 0);
  }
  return 0;
}
