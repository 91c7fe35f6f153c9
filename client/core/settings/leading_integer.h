#pragma once
#include <cstdint>
#include <string_view>

namespace quarnel {

// Reads the integer at the start of a text: leading white space is skipped,
// an optional sign and the digits that follow are taken, reading stops at the
// first other byte. No digits give 0. A number beyond the 32-bit range gives
// the nearest end of the range instead of wrapping.
int32_t ParseLeadingInteger(std::string_view text);

}  // namespace quarnel
