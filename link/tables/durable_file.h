#pragma once
// Whole-file reads and crash-safe writes for the library's small data files.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace pelmark {

// The file's bytes when it is a regular file of exactly `size` bytes.
std::optional<std::vector<uint8_t>> ReadFileOfSize(const std::string& path, size_t size);

// Reads a regular file whose size is exactly the sum of the runs into them,
// in order. On false the runs may hold part of the file; `reading` (when
// given) tells whether they do, that is whether the file got as far as
// being read.
struct MutableByteRun {
  uint8_t* bytes;
  size_t count;
};
bool ReadFileInto(const std::string& path, std::initializer_list<MutableByteRun> runs, bool* reading = nullptr);

// Creates or replaces the file's content with all the bytes and flushes
// them to the disk (fsync) before returning true. On any failure the file is
// removed, so it never stays behind half written.
struct ByteRun {
  const uint8_t* bytes;
  size_t count;
};
bool WriteFileDurably(const std::string& path, std::initializer_list<ByteRun> runs);
inline bool WriteFileDurably(const std::string& path, const uint8_t* bytes, size_t count) {
  return WriteFileDurably(path, {ByteRun{bytes, count}});
}

// Atomically gives `from` the name `to` (one rename, never a delete first),
// then flushes the directory so that the new name survives a crash.
bool ReplaceFileDurably(const std::string& from, const std::string& to);

// Flushes the directory that holds `path` ("." for a bare file name).
bool SyncDirectoryOf(const std::string& path);

}  // namespace pelmark
