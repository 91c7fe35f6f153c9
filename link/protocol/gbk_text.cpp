#include "protocol/gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace pelmark {
namespace {

constexpr const char* kGbkName = "CP936";
constexpr const char* kUtf8Name = "UTF-8";
constexpr std::string_view kScaldUtf8 = "\xE7\x83\xAB";  // U+70EB "烫"

// One iconv descriptor per thread and direction: a descriptor keeps state
// between calls and must never be shared by two threads.
class IconvDescriptor {
 public:
  IconvDescriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvDescriptor() {
    if (valid()) iconv_close(cd_);
  }
  IconvDescriptor(const IconvDescriptor&) = delete;
  IconvDescriptor& operator=(const IconvDescriptor&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

const IconvDescriptor& GbkToUtf8Descriptor() {
  thread_local const IconvDescriptor descriptor(kUtf8Name, kGbkName);
  return descriptor;
}

const IconvDescriptor& Utf8ToGbkDescriptor() {
  thread_local const IconvDescriptor descriptor(kGbkName, kUtf8Name);
  return descriptor;
}

// ASCII is the same bytes in both encodings.
bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  }
  return true;
}

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of text, or 0 when
// the first bytes are not one (overlong forms and surrogates included).
size_t WellFormedUtf8Length(const uint8_t* p, size_t n) {
  if (n == 0) return 0;
  const uint8_t b = p[0];
  if (b < 0x80) return 1;
  size_t len = 0;
  uint8_t low = 0x80, high = 0xBF;  // range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (n < len || p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < len; ++i) {
    if (!IsContinuation(p[i])) return 0;
  }
  return len;
}

// How many input bytes one replacement stands for; none means the
// conversion is strict and fails instead.
using InvalidInputLength = size_t (*)(const uint8_t* p, size_t n);

size_t OneByte(const uint8_t*, size_t) { return 1; }

size_t Utf8CharacterOrOneByte(const uint8_t* p, size_t n) {
  const size_t len = WellFormedUtf8Length(p, n);
  return len == 0 ? 1 : len;
}

std::optional<std::string> Convert(const IconvDescriptor& descriptor, std::string_view input,
                                   std::string_view replacement, InvalidInputLength invalidLength) {
  if (IsAscii(input)) return std::string(input);
  std::string out;
  out.reserve(input.size() * 2);
  if (!descriptor.valid()) {
    if (!invalidLength) return std::nullopt;
    // No converter on this system: plain ASCII is all that passes.
    for (const char c : input) {
      if (static_cast<uint8_t>(c) < 0x80) {
        out.push_back(c);
      } else {
        out.append(replacement);
      }
    }
    return out;
  }
  iconv_t cd = descriptor.get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
    // EILSEQ (invalid or unmappable) or EINVAL (cut at the end): fail, or
    // replace and go on behind the offending input.
    if (!invalidLength) return std::nullopt;
    const size_t skip = invalidLength(reinterpret_cast<const uint8_t*>(in), inLeft);
    out.append(replacement);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

// A strict conversion into a caller's buffer that holds all of the output (a
// GBK text never takes more bytes than its UTF-8 form, so a buffer as long as
// the input does): its length, or nothing when the input does not convert.
std::optional<size_t> ConvertStrictInto(const IconvDescriptor& descriptor, std::string_view input, char* out,
                                        size_t capacity) {
  if (!descriptor.valid()) return std::nullopt;
  iconv_t cd = descriptor.get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* outPtr = out;
  size_t outLeft = capacity;
  if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
  return capacity - outLeft;
}

void RemoveAll(std::string& text, std::string_view what) {
  size_t write = 0;
  for (size_t read = 0; read < text.size();) {
    if (text.compare(read, what.size(), what) == 0) {
      read += what.size();
    } else {
      text[write++] = text[read++];
    }
  }
  text.resize(write);
}

bool IsLeadByte(uint8_t b) { return b >= 0x81 && b <= 0xFE; }

// Length of the longest prefix of a GBK text of at most width bytes that ends
// on a character boundary.
size_t GbkPrefixLength(std::string_view gbk, size_t width) {
  size_t fits = 0;
  while (fits < gbk.size()) {
    const bool doubleByte = IsLeadByte(static_cast<uint8_t>(gbk[fits])) && fits + 1 < gbk.size();
    const size_t charLength = doubleByte ? 2 : 1;
    if (fits + charLength > width) break;
    fits += charLength;
  }
  return fits;
}

std::string_view FieldText(const void* field, size_t width) {
  const char* bytes = static_cast<const char*>(field);
  const void* zero = std::memchr(bytes, 0, width);
  return {bytes, zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : width};
}

void FillField(void* field, size_t width, std::string_view gbk) {
  const size_t fits = GbkPrefixLength(gbk, width);
  std::memset(field, 0, width);
  std::memcpy(field, gbk.data(), fits);
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
  return Convert(Utf8ToGbkDescriptor(), utf8, {}, nullptr);
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  return Convert(GbkToUtf8Descriptor(), gbk, {}, nullptr);
}

bool WriteGbkField(void* field, size_t width, std::string_view utf8) {
  if (IsAscii(utf8)) {  // most tank numbers, phones and names: no conversion
    FillField(field, width, utf8);
    return true;
  }
  std::memset(field, 0, width);
  char buffer[512];
  if (utf8.size() > sizeof buffer) {
    const auto gbk = Utf8ToGbk(utf8);
    if (gbk) FillField(field, width, *gbk);
    return gbk.has_value();
  }
  const auto length = ConvertStrictInto(Utf8ToGbkDescriptor(), utf8, buffer, sizeof buffer);
  if (length) FillField(field, width, {buffer, *length});
  return length.has_value();
}

std::optional<std::string> ReadGbkField(const void* field, size_t width) {
  return GbkToUtf8(FieldText(field, width));
}

std::string GbkToUtf8Lossy(std::string_view gbk) {
  return *Convert(GbkToUtf8Descriptor(), gbk, kUtf8ReplacementChar, OneByte);
}

std::string Utf8ToGbkLossy(std::string_view utf8) {
  return *Convert(Utf8ToGbkDescriptor(), utf8, std::string_view(&kGbkReplacementChar, 1), Utf8CharacterOrOneByte);
}

std::string ReadGbkFieldLossy(const void* field, size_t width) {
  if (field == nullptr) return {};
  std::string text = GbkToUtf8Lossy(FieldText(field, width));
  RemoveAll(text, kScaldUtf8);
  return text;
}

size_t WriteGbkFieldLossy(void* field, size_t width, std::string_view utf8) {
  if (field == nullptr) return 0;
  const std::string encoded = Utf8ToGbkLossy(utf8);
  FillField(field, width, encoded);
  return GbkPrefixLength(encoded, width);
}

}  // namespace pelmark
