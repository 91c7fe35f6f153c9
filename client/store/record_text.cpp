/*
 * Converts a fixed-width GBK field to UTF-8 with iconv (CP936). The field is cut at its first zero
 * byte and converted through a 256-byte buffer, and each byte that cannot be converted becomes one
 * replacement character. After conversion, every kDroppedChar is erased from the result.
 */
#include "store/record_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace quarnel {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kDroppedChar = "\xE7\x83\xAB";  // 烫, what 0xCC filler decodes to

std::string GbkToUtf8(const char* in, size_t length) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP936");
  // If the converter cannot be opened, the field reads as the empty text.
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  char* src = const_cast<char*>(in);
  size_t srcLeft = length;
  char buffer[256];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, sizeof buffer - dstLeft);
    // Any result other than (size_t)-1 means all input was converted. E2BIG only means the buffer
    // filled, so the loop goes round again after its contents were appended.
    if (done != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or cut-off byte sequence: one replacement character, go on.
    out.append(kReplacement);
    // Skips one byte, so "A\xFF" "B" gives A, U+FFFD, B; a double-byte character cut off at the
    // end also yields one replacement.
    ++src;
    --srcLeft;
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string RecordText(const uint8_t* field, size_t width) {
  const void* zero = std::memchr(field, 0, width);
  // With no zero byte the whole width is used, so a field filled to its end is read in full.
  const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - field) : width;
  std::string text = GbkToUtf8(reinterpret_cast<const char*>(field), length);
  // Searching resumes at the erase position, because the text that followed has shifted there.
  for (size_t at = text.find(kDroppedChar); at != std::string::npos; at = text.find(kDroppedChar, at)) {
    text.erase(at, kDroppedChar.size());
  }
  return text;
}

}  // namespace quarnel
