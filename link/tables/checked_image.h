#pragma once
// A file image made of a fixed-size data part followed by its CRC-32
// (little-endian), as the cache file and the directory cache use it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmark {

// True when the image is exactly dataSize + 4 bytes and its checksum is right.
bool IsValidCheckedImage(const uint8_t* image, size_t imageSize, size_t dataSize);

// The data followed by its checksum.
std::vector<uint8_t> MakeCheckedImage(const uint8_t* data, size_t dataSize);

// Reads a valid file's data part straight into data (dataSize bytes); on
// false data may hold part of an invalid file, and `reading` (when given)
// tells whether it does.
bool ReadCheckedFileInto(const std::string& path, uint8_t* data, size_t dataSize, bool* reading = nullptr);

// The data part of a valid file, else nothing.
std::optional<std::vector<uint8_t>> ReadCheckedFile(const std::string& path, size_t dataSize);

}  // namespace pelmark
