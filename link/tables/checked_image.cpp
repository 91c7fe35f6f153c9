#include "tables/checked_image.h"

#include <cstring>

#include "codec/byte_order.h"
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

std::optional<std::vector<uint8_t>> ReadCheckedFile(const std::string& path, size_t dataSize) {
  auto image = ReadFileOfSize(path, dataSize + kChecksumSize);
  if (!image || !IsValidCheckedImage(image->data(), image->size(), dataSize)) return std::nullopt;
  image->resize(dataSize);
  return image;
}

}  // namespace pelmark
