#include "memory_files.h"

#include <cstring>

#include "tables/durable_file.h"

namespace pelmark::fuzz {

MemoryFiles& MemoryFiles::Instance() {
  static MemoryFiles files;
  return files;
}

std::vector<uint8_t>& MemoryFiles::Create(const std::string& name, size_t size) {
  File& file = files_[name];
  file.present = true;
  file.bytes.assign(size, 0);
  file.version = NextVersion();
  return file.bytes;
}

void MemoryFiles::Remove(const std::string& name) {
  const auto it = files_.find(name);
  if (it == files_.end() || !it->second.present) return;
  it->second.present = false;
  it->second.version = NextVersion();
}

const MemoryFiles::File* MemoryFiles::Find(const std::string& name) const {
  const auto it = files_.find(name);
  return it != files_.end() && it->second.present ? &it->second : nullptr;
}

}  // namespace pelmark::fuzz

// The durable-file functions of the tables library, over the store.
namespace pelmark {

using fuzz::MemoryFiles;

std::optional<std::vector<uint8_t>> ReadFileOfSize(const std::string& path, size_t size) {
  std::vector<uint8_t> bytes(size);
  if (!ReadFileInto(path, {{bytes.data(), size}})) return std::nullopt;
  return bytes;
}

bool ReadFileInto(const std::string& path, std::initializer_list<MutableByteRun> runs, bool* reading) {
  const MemoryFiles::File* file = MemoryFiles::Instance().Find(path);
  size_t total = 0;
  for (const MutableByteRun& run : runs) total += run.count;
  if (!file || file->bytes.size() != total) return false;
  if (reading) *reading = true;
  const uint8_t* from = file->bytes.data();
  for (const MutableByteRun& run : runs) {
    if (run.count > 0) std::memcpy(run.bytes, from, run.count);
    from += run.count;
  }
  return true;
}

bool WriteFileDurably(const std::string& path, std::initializer_list<ByteRun> runs) {
  MemoryFiles& files = MemoryFiles::Instance();
  if (files.refuseWrites) {
    files.Remove(path);  // as the real write removes what it could not finish
    return false;
  }
  size_t total = 0;
  for (const ByteRun& run : runs) total += run.count;
  MemoryFiles::File& file = files.Entry(path);
  file.bytes.resize(total);  // every byte is written below
  file.present = true;
  file.version = files.NextVersion();
  uint8_t* to = file.bytes.data();
  for (const ByteRun& run : runs) {
    if (run.count > 0) std::memcpy(to, run.bytes, run.count);
    to += run.count;
  }
  return true;
}

bool ReplaceFileDurably(const std::string& from, const std::string& to) {
  MemoryFiles& files = MemoryFiles::Instance();
  if (files.refuseRenames || !files.Find(from)) return false;
  if (from == to) return true;
  MemoryFiles::File& source = files.Entry(from);
  MemoryFiles::File& target = files.Entry(to);
  target.bytes.swap(source.bytes);
  target.present = true;
  target.version = files.NextVersion();
  source.present = false;
  source.version = files.NextVersion();
  return true;
}

bool SyncDirectoryOf(const std::string&) { return true; }

}  // namespace pelmark
