#pragma once
// "user_ip.bin": the last data-server address the directory gave for each of
// up to 1,024 users (16-byte name field, 4 address bytes), then a CRC-32.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmark {

class DirectoryCache {
 public:
  static constexpr int kEntries = 1024;
  static constexpr int kEntrySize = 20;
  static constexpr int kNameSize = 16;
  static constexpr size_t kDataSize = size_t{kEntries} * kEntrySize;  // 20,480

  DirectoryCache();

  // Takes a valid file of exactly 20,484 bytes, else starts all empty.
  void Load(const std::string& path);

  // Stores an answered address: updates the user's entry, or takes the first
  // free one. Returns whether the table changed (false when the address is
  // already known or the table is full).
  bool Remember(std::string_view userName, const uint8_t address[4]);

  // The address of the last entry for the user.
  bool Recall(std::string_view userName, uint8_t address[4]) const;

  // Writes a temporary file beside `path`, flushes it and renames it over
  // `path`, so a reader never sees a half-written table.
  bool Save(const std::string& path) const;

  const std::vector<uint8_t>& Bytes() const { return table_; }

 private:
  uint8_t* Entry(int i) { return table_.data() + size_t(i) * kEntrySize; }
  const uint8_t* Entry(int i) const { return table_.data() + size_t(i) * kEntrySize; }
  static std::string_view NameOf(const uint8_t* entry);  // empty when free

  std::vector<uint8_t> table_;
};

}  // namespace pelmark
