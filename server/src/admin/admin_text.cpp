#include "admin/admin_text.h"

#include <cctype>
#include <cstdio>

#include "protocol/gbk_text.h"

namespace sandrel {
namespace {

std::optional<std::string> Gbk(const std::string& utf8) {
  auto gbk = pelmark::Utf8ToGbk(utf8);
  if (gbk && gbk->find('\0') != std::string::npos) return std::nullopt;
  return gbk;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

}  // namespace

std::string CheckLinkName(const std::string& utf8, const std::string& what) {
  const auto gbk = Gbk(utf8);
  if (!gbk) return what + " '" + utf8 + "' cannot be written in GBK";
  if (gbk->size() < 4 || gbk->size() > 15)
    return what + " must have 4 to 15 bytes in GBK (a Chinese character takes 2); it has " +
           std::to_string(gbk->size());
  return {};
}

std::string CheckFieldText(const std::string& utf8, size_t width, const std::string& what) {
  const auto gbk = Gbk(utf8);
  if (!gbk) return what + " '" + utf8 + "' cannot be written in GBK";
  if (gbk->size() > width)
    return what + " takes at most " + std::to_string(width) + " bytes in GBK (a Chinese character takes 2); '" +
           utf8 + "' takes " + std::to_string(gbk->size());
  return {};
}

std::optional<InstrumentId> ParseInstrumentId(const std::string& text) {
  std::string digits;
  for (const char c : text)
    if (c != ' ') digits += c;
  if (digits.size() != 16) return std::nullopt;
  InstrumentId id{};
  for (size_t i = 0; i < id.size(); ++i) {
    const int high = HexValue(digits[2 * i]);
    const int low = HexValue(digits[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    id[i] = static_cast<uint8_t>(high * 16 + low);
  }
  if (id == InstrumentId{}) return std::nullopt;  // all zero is no instrument
  return id;
}

std::string FormatInstrumentId(const InstrumentId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X %02X %02X", id[0], id[1], id[2], id[3], id[4], id[5],
                id[6], id[7]);
  return text;
}

}  // namespace sandrel
