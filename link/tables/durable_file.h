#pragma once
// Whole-file reads and crash-safe writes for the library's small data files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmark {

// The file's bytes when it is a regular file of exactly `size` bytes.
std::optional<std::vector<uint8_t>> ReadFileOfSize(const std::string& path, size_t size);

// Creates or replaces the file's content with all `count` bytes and flushes
// them to the disk (fsync) before returning true. On any failure the file is
// removed, so it never stays behind half written.
bool WriteFileDurably(const std::string& path, const uint8_t* bytes, size_t count);

// Atomically gives `from` the name `to` (one rename, never a delete first),
// then flushes the directory so that the new name survives a crash.
bool ReplaceFileDurably(const std::string& from, const std::string& to);

// Flushes the directory that holds `path` ("." for a bare file name).
bool SyncDirectoryOf(const std::string& path);

}  // namespace pelmark
