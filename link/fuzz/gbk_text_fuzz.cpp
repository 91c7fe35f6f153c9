// Code page 936 text both ways, over arbitrary bytes taken once as GBK and
// once as UTF-8. Nothing may crash; a valid GBK text comes back byte for
// byte; the lossy forms agree with the strict ones wherever those succeed and
// always give text the other direction accepts; the field readers and
// writers stay inside fields of exactly their width.
//
// Input: the text; its first byte also picks the field width (0 to 40).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "protocol/gbk_text.h"

namespace {

using pelmark::fuzz::Check;

constexpr std::string_view kScald = "\xE7\x83\xAB";  // U+70EB, removed by the lossy field reader

// A field buffer of exactly width bytes, so the address sanitizer sees any
// access beside it (new[] gives a valid pointer for width 0 as well).
struct Field {
  explicit Field(size_t width) : bytes(new uint8_t[width]), width(width) {}
  std::unique_ptr<uint8_t[]> bytes;
  size_t width;
};

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const uint8_t b = p[i];
    size_t len;
    uint32_t cp;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      len = 2, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4, cp = b & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

void GbkDirection(std::string_view text) {
  const std::string lossy = pelmark::GbkToUtf8Lossy(text);
  // Whatever came in, the program's text is valid UTF-8.
  Check(IsUtf8(lossy));
  const auto utf8 = pelmark::GbkToUtf8(text);
  if (!utf8) return;
  Check(lossy == *utf8);
  const auto back = pelmark::Utf8ToGbk(*utf8);
  Check(back.has_value() && *back == text);
}

void Utf8Direction(std::string_view text) {
  const std::string lossy = pelmark::Utf8ToGbkLossy(text);
  // What the lossy writer produces is always GBK the reader accepts.
  Check(pelmark::GbkToUtf8(lossy).has_value());
  const auto gbk = pelmark::Utf8ToGbk(text);
  if (gbk) {
    Check(IsUtf8(text) && *gbk == lossy);
  } else {
    Check(lossy.find(pelmark::kGbkReplacementChar) != std::string::npos);
  }
}

void Fields(std::string_view text, size_t width) {
  // Reading raw bytes as a field: only the bytes before the first zero.
  Field raw(width);
  const size_t copied = text.size() < width ? text.size() : width;
  std::memset(raw.bytes.get(), 0, width);
  std::memcpy(raw.bytes.get(), text.data(), copied);
  const std::string shown = pelmark::ReadGbkFieldLossy(raw.bytes.get(), width);
  Check(shown.find(kScald) == std::string::npos);
  const std::string_view stored(reinterpret_cast<const char*>(raw.bytes.get()),
                                strnlen(reinterpret_cast<const char*>(raw.bytes.get()), width));
  const auto strict = pelmark::ReadGbkField(raw.bytes.get(), width);
  Check(strict.has_value() == pelmark::GbkToUtf8(stored).has_value());

  // Writing program text into a field: whole characters, zero behind them.
  Field lossyField(width);
  const size_t written = pelmark::WriteGbkFieldLossy(lossyField.bytes.get(), width, text);
  Check(written <= width);
  for (size_t i = written; i < width; ++i) Check(lossyField.bytes[i] == 0);
  const std::string_view kept(reinterpret_cast<const char*>(lossyField.bytes.get()), written);
  Check(pelmark::GbkToUtf8(kept).has_value());
  const std::string full = pelmark::Utf8ToGbkLossy(text);
  Check(full.compare(0, written, kept) == 0);

  // The strict writer agrees, or leaves the field empty.
  Field strictField(width);
  const bool ok = pelmark::WriteGbkField(strictField.bytes.get(), width, text);
  for (size_t i = 0; i < width; ++i) Check(strictField.bytes[i] == (ok ? lossyField.bytes[i] : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  GbkDirection(text);
  Utf8Direction(text);
  Fields(text, size > 0 ? data[0] % 41 : 0);
  return 0;
}
