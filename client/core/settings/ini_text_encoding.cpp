#include "core/settings/ini_text_encoding.h"

#include <algorithm>

#include "protocol/gbk_text.h"

namespace quarnel {

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned char low = 0x80;  // bounds of the second byte, which rule out
    unsigned char high = 0xBF; // overlong forms, surrogates and > U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (bytes.size() - i < length) return false;
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    if (second < low || second > high) return false;
    for (size_t k = 2; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

namespace {

// Every double-byte character of the GBK text lies in the GB2312 area. The
// text must be valid GBK: a lead byte is always followed by its trail byte.
bool AllDoubleBytesInGb2312(std::string_view gbk) {
  for (size_t i = 0; i < gbk.size(); ++i) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x80) continue;
    if (i + 1 >= gbk.size()) return false;
    const auto trail = static_cast<unsigned char>(gbk[++i]);
    if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return false;
  }
  return true;
}

}  // namespace

std::string_view EncodingDeclaration(IniTextEncoding encoding) {
  return encoding == IniTextEncoding::kUtf8 ? "encoding=UTF-8" : "encoding=GBK";
}

std::optional<IniTextEncoding> DeclaredEncoding(std::string_view headerComment) {
  for (const IniTextEncoding encoding : {IniTextEncoding::kCodePage936, IniTextEncoding::kUtf8})
    if (headerComment == EncodingDeclaration(encoding)) return encoding;
  return std::nullopt;
}

IniTextEncoding DetectIniTextEncoding(std::string_view bytes) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || !IsValidUtf8(bytes)) return IniTextEncoding::kCodePage936;
  const bool readsAsGbkText = pelmark::GbkToUtf8(bytes).has_value() && AllDoubleBytesInGb2312(bytes);
  return readsAsGbkText ? IniTextEncoding::kCodePage936 : IniTextEncoding::kUtf8;
}

}  // namespace quarnel
