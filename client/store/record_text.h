#pragma once
// Reads a fixed-width GBK text field of a record as UTF-8: up to the first
// zero byte and never past the field, every "烫" removed.
#include <cstddef>
#include <cstdint>
#include <string>

namespace quarnel {

std::string RecordText(const uint8_t* field, size_t width);

}  // namespace quarnel
