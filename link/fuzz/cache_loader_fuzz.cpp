// The cache loader fed arbitrary cache and backup files. The harness fixes
// the checksum when the input asks for it, so the loader behind the checksum
// is reached; then the loaded tables are checked against the file rules, and
// a save followed by a load must give the same tables back.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "cache_file_image.h"
#include "fuzz_work_dir.h"
#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "tables/base_tables.h"
#include "tables/cache_layout.h"

namespace {

const char* const kUser = "fuzzuser";

using pelmark::fuzz::Check;

void WriteOrRemove(const char* name, bool present, const std::vector<uint8_t>& bytes) {
  std::remove(name);
  if (!present) return;
  FILE* f = std::fopen(name, "wb");
  Check(f != nullptr);
  if (!bytes.empty()) Check(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  Check(std::fclose(f) == 0);
}

bool Valid(bool present, const std::vector<uint8_t>& image) {
  return present && image.size() == pelmark::kCacheDataBytes + 4 &&
         pelmark::GetU32(image.data() + pelmark::kCacheDataBytes) ==
             pelmark::FileChecksum(image.data(), pelmark::kCacheDataBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pelmark::fuzz::WorkDir workDir("cache-loader-fuzz");
  const pelmark::fuzz::WorkDir::Inside inside(workDir.fd());
  // Large buffers live across runs: allocating megabytes per run would cost
  // more than the run itself.
  static pelmark::fuzz::CacheFileImages files;
  static std::vector<uint8_t> expected(pelmark::kCacheDataBytes);
  static pelmark::BaseTables tables, again;
  pelmark::fuzz::FuzzInput in(data, size);
  pelmark::fuzz::DecodeCacheFiles(in, files);
  WriteOrRemove("fuzzuser.bin", files.cachePresent, files.cache);
  WriteOrRemove("fuzzuser.bak", files.backupPresent, files.backup);

  const bool cacheValid = Valid(files.cachePresent, files.cache);
  const bool backupValid = Valid(files.backupPresent, files.backup);
  std::fill(expected.begin(), expected.end(), 0);
  if (cacheValid) {
    std::memcpy(expected.data(), files.cache.data(), expected.size());
  } else if (backupValid) {
    std::memcpy(expected.data(), files.backup.data(), expected.size());
  }

  tables.Allocate();
  Check(tables.LoadCache(kUser) == (cacheValid || backupValid));
  Check(std::memcmp(tables.CachedTables(), expected.data(), expected.size()) == 0);
  // A restored backup has become the cache file.
  if (!cacheValid && backupValid) Check(!std::filesystem::exists("fuzzuser.bak"));

  tables.PurgeDetails();  // no devices: every detail entry goes
  Check(tables.SaveCache(kUser));
  again.Allocate();
  Check(again.LoadCache(kUser));
  Check(std::memcmp(again.CachedTables(), tables.CachedTables(), pelmark::kCacheDataBytes) == 0);
  return 0;
}
