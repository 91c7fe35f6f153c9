#pragma once
// Texts travel as GBK (code page 936) in fixed-width fields; the server keeps
// them as UTF-8. Conversions go through glibc's iconv.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sandrel {

// Whole-text conversions; nothing when the input is not valid in its encoding.
std::optional<std::string> Utf8ToGbk(const std::string& utf8);
std::optional<std::string> GbkToUtf8(const std::string& gbk);

// Writes the GBK form of a UTF-8 text into a zero-filled field of the given
// width, cut at a character boundary so that no half character remains.
// A text that cannot be converted leaves the field empty and gives false.
bool WriteGbkField(uint8_t* field, size_t width, const std::string& utf8);

// Reads a field: the bytes before the first zero, never beyond the width
// (a full field has no terminator). Nothing when the bytes are not GBK.
std::optional<std::string> ReadGbkField(const uint8_t* field, size_t width);

}  // namespace sandrel
