#include "directory/directory_cache.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "codec/text_field.h"
#include "tables/checked_image.h"
#include "tables/durable_file.h"

namespace pelmark {

DirectoryCache::DirectoryCache() : table_(kDataSize) {}

void DirectoryCache::Load(const std::string& path) {
  auto data = ReadCheckedFile(path, kDataSize);
  if (data) {
    table_ = std::move(*data);
  } else {
    table_.assign(kDataSize, 0);
  }
}

std::string_view DirectoryCache::NameOf(const uint8_t* entry) {
  const size_t n = FieldTextLength(entry, kNameSize);
  if (n < 4 || n > 15) return {};
  return {reinterpret_cast<const char*>(entry), n};
}

bool DirectoryCache::Remember(std::string_view userName, const uint8_t address[4]) {
  int firstFree = -1;
  for (int i = 0; i < kEntries; ++i) {
    uint8_t* entry = Entry(i);
    const std::string_view name = NameOf(entry);
    if (name.empty()) {
      if (firstFree < 0) firstFree = i;
      continue;
    }
    if (name != userName) continue;
    if (std::memcmp(entry + kNameSize, address, 4) == 0) return false;
    std::memcpy(entry + kNameSize, address, 4);
    return true;
  }
  if (firstFree < 0) return false;
  const std::string name(userName);
  uint8_t* entry = Entry(firstFree);
  CopyTextField(entry, name.c_str());
  std::memcpy(entry + kNameSize, address, 4);
  return true;
}

bool DirectoryCache::Recall(std::string_view userName, uint8_t address[4]) const {
  bool found = false;
  for (int i = 0; i < kEntries; ++i) {
    const uint8_t* entry = Entry(i);
    if (NameOf(entry).empty() || NameOf(entry) != userName) continue;
    std::memcpy(address, entry + kNameSize, 4);
    found = true;
  }
  return found;
}

bool DirectoryCache::Save(const std::string& path) const {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  ::close(fd);
  const std::vector<uint8_t> image = MakeCheckedImage(table_.data(), table_.size());
  if (WriteFileDurably(temp, image.data(), image.size()) && ReplaceFileDurably(temp, path)) return true;
  ::unlink(temp.c_str());
  return false;
}

}  // namespace pelmark
