/*
 * Converts text between UTF-8 and GBK with iconv, and reads and writes fixed-width GBK fields.
 * Each conversion opens and closes its own iconv descriptor, and writes cut the converted text at
 * a GBK character boundary.
 */
#include "gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace sandrel {
namespace {

constexpr const char* kGbk = "CP936";
constexpr const char* kUtf8 = "UTF-8";

std::optional<std::string> Convert(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // A fixed buffer: if the output does not fit, iconv fails and the whole conversion gives
  // nothing.
  std::string out(in.size() * 2 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  // The second call, with no input, flushes any pending shift state; if either call fails, the
  // text is rejected.
  const bool ok = rc != static_cast<size_t>(-1) && iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  // dstLeft is the unused tail, so only the converted bytes remain.
  out.resize(out.size() - dstLeft);
  return out;
}

// Length of the longest prefix of a GBK text of at most width bytes that ends
// on a character boundary (lead bytes 0x81-0xFE take a trail byte).
size_t GbkPrefixLength(const std::string& gbk, size_t width) {
  size_t at = 0;
  while (at < gbk.size()) {
    const auto b = static_cast<uint8_t>(gbk[at]);
    // Example: width 4 and the text "a" followed by two double-byte characters: steps of 1 and 2
    // reach 3, the next step would reach 5, so 3 bytes are kept.
    const size_t step = (b >= 0x81 && b <= 0xFE) ? 2 : 1;
    if (at + step > width) break;
    at += step;
  }
  return at;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(const std::string& utf8) { return Convert(kGbk, kUtf8, utf8); }
std::optional<std::string> GbkToUtf8(const std::string& gbk) { return Convert(kUtf8, kGbk, gbk); }

bool WriteGbkField(uint8_t* field, size_t width, const std::string& utf8) {
  // Cleared first, so a failed conversion leaves the field empty and a short text is zero-padded.
  std::memset(field, 0, width);
  const auto gbk = Utf8ToGbk(utf8);
  if (!gbk) return false;
  std::memcpy(field, gbk->data(), GbkPrefixLength(*gbk, width));
  return true;
}

std::optional<std::string> ReadGbkField(const uint8_t* field, size_t width) {
  const void* nul = std::memchr(field, 0, width);
  // When there is no zero byte, the whole width is taken.
  const size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - field) : width;
  return GbkToUtf8(std::string(reinterpret_cast<const char*>(field), n));
}

}  // namespace sandrel
