#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text in memory is UTF-8; files, records and frames carry 8-bit text in code
// page 936 (GBK). These are the conversions at those boundaries. All of them
// are safe to call from any thread at the same time.
namespace quarnel {

// Replacements for input that cannot be converted. Conversion never fails:
// - code page 936 -> UTF-8: every byte that does not start a valid character
//   becomes U+FFFD and the conversion goes on with the next byte;
// - UTF-8 -> code page 936: every malformed UTF-8 byte and every character
//   that code page 936 cannot express becomes '?'.
inline constexpr std::string_view kUtf8ReplacementChar = "\xEF\xBF\xBD";
inline constexpr char kCodePageReplacementChar = '?';

std::string CodePageToUtf8(std::string_view codePageText);
std::string Utf8ToCodePage(std::string_view utf8Text);

// Reads a fixed-width text field of a record: the bytes before the first zero
// byte, never beyond width, converted to UTF-8. Every "烫" (U+70EB, the byte
// pair 0xCC 0xCC that uninitialised fields of the peers are filled with) is
// removed from the result.
std::string ReadTextField(const void* field, size_t width);

// Writes UTF-8 text into a fixed-width field in code page 936: the field is
// zero-filled behind the text; text that does not fit is cut at the last
// whole character, so a double-byte character is never split. A text that
// fills the field has no terminating zero. Returns the number of text bytes
// written.
size_t WriteTextField(void* field, size_t width, std::string_view utf8Text);

}  // namespace quarnel
