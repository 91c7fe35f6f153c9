#pragma once
// Text in memory is UTF-8; records, frames and the client's files carry 8-bit
// text in GBK (code page 936), in fixed-width fields. These are the
// conversions at those boundaries, in two forms: the strict one gives nothing
// for input that is not valid in its encoding (the server refuses such
// requests), the lossy one never fails and replaces what it cannot convert
// (the client shows what it can). All are safe to call from any thread at the
// same time.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelmark {

// Strict whole-text conversions.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// Writes the GBK form of a UTF-8 text into a zero-filled field of the given
// width, cut at a character boundary so that no half character remains.
// A text that cannot be converted leaves the field empty and gives false.
bool WriteGbkField(void* field, size_t width, std::string_view utf8);

// Reads a field: the bytes before the first zero, never beyond the width
// (a full field has no terminator). Nothing when the bytes are not GBK.
std::optional<std::string> ReadGbkField(const void* field, size_t width);

// Replacements of the lossy form:
// - GBK -> UTF-8: every byte that does not start a valid character becomes
//   U+FFFD and the conversion goes on with the next byte;
// - UTF-8 -> GBK: every malformed UTF-8 byte and every character that GBK
//   cannot express becomes '?'.
inline constexpr std::string_view kUtf8ReplacementChar = "\xEF\xBF\xBD";
inline constexpr char kGbkReplacementChar = '?';

std::string GbkToUtf8Lossy(std::string_view gbk);
std::string Utf8ToGbkLossy(std::string_view utf8);

// Reads a field like ReadGbkField, converted lossily. Every "烫" (U+70EB, the
// byte pair 0xCC 0xCC that uninitialised fields of the peers are filled with)
// is removed from the result.
std::string ReadGbkFieldLossy(const void* field, size_t width);

// Writes UTF-8 text into a fixed-width field in GBK, converted lossily: the
// field is zero-filled behind the text; text that does not fit is cut at the
// last whole character, so a double-byte character is never split. A text
// that fills the field has no terminating zero. Returns the number of text
// bytes written.
size_t WriteGbkFieldLossy(void* field, size_t width, std::string_view utf8);

}  // namespace pelmark
