#pragma once
// Reads a fuzzer's input front to back; past the end every value is 0 and
// every byte run is short, so a harness never reads outside the input. The
// seed generator writes inputs in the same order.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pelmark::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }
  size_t Remaining() const { return size_ - pos_; }

  uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
  uint32_t U24() { return U8() | (uint32_t{U8()} << 8) | (uint32_t{U8()} << 16); }
  uint32_t U32() { return U16() | (uint32_t{U16()} << 16); }

  // The unread rest of the input, without copying it; reading stays where it is.
  const uint8_t* Rest() const { return data_ + pos_; }

  // Up to n bytes, fewer at the end of the input.
  std::vector<uint8_t> Bytes(size_t n) {
    n = n < Remaining() ? n : Remaining();
    std::vector<uint8_t> out(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The generator's side: appends values in the order FuzzInput reads them.
class FuzzOutput {
 public:
  FuzzOutput& U8(uint8_t v) { bytes_.push_back(v); return *this; }
  FuzzOutput& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
  FuzzOutput& U24(uint32_t v) { return U16(static_cast<uint16_t>(v)).U8(static_cast<uint8_t>(v >> 16)); }
  FuzzOutput& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
  FuzzOutput& Bytes(const std::vector<uint8_t>& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }
  const std::vector<uint8_t>& Get() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace pelmark::fuzz
