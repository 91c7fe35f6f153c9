#include "tables/checked_image.h"

#include <cstring>

#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "tables/durable_file.h"

namespace pelmark {

inline constexpr size_t kChecksumSize = 4;

bool IsValidCheckedImage(const uint8_t* image, size_t imageSize, size_t dataSize) {
  if (!image || imageSize != dataSize + kChecksumSize) return false;
  return GetU32(image + dataSize) == FileChecksum(image, dataSize);
}

std::vector<uint8_t> MakeCheckedImage(const uint8_t* data, size_t dataSize) {
  std::vector<uint8_t> image(dataSize + kChecksumSize);
  if (dataSize > 0) std::memcpy(image.data(), data, dataSize);
  PutU32(image.data() + dataSize, FileChecksum(data, dataSize));
  return image;
}

bool ReadCheckedFileInto(const std::string& path, uint8_t* data, size_t dataSize, bool* reading) {
  uint8_t checksum[kChecksumSize];
  return ReadFileInto(path, {{data, dataSize}, {checksum, kChecksumSize}}, reading) &&
         GetU32(checksum) == FileChecksum(data, dataSize);
}

std::optional<std::vector<uint8_t>> ReadCheckedFile(const std::string& path, size_t dataSize) {
  std::vector<uint8_t> data(dataSize);
  if (!ReadCheckedFileInto(path, data.data(), dataSize)) return std::nullopt;
  return data;
}

}  // namespace pelmark
