#include "tables/cache_file_name.h"

#include <cstdio>

namespace pelmark {
namespace {

bool NeedsEncoding(unsigned char c, bool first) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '%' || (first && c == '.');
}

std::string WithSuffix(const std::string& userName, const char* suffix) {
  const std::string stem = EncodeFileNameStem(userName);
  return stem.empty() ? std::string() : stem + suffix;
}

}  // namespace

std::string EncodeFileNameStem(const std::string& userName) {
  std::string out;
  out.reserve(userName.size());
  for (size_t i = 0; i < userName.size(); ++i) {
    const auto c = static_cast<unsigned char>(userName[i]);
    if (NeedsEncoding(c, i == 0)) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string CacheFileName(const std::string& userName) { return WithSuffix(userName, ".bin"); }
std::string CacheBackupFileName(const std::string& userName) { return WithSuffix(userName, ".bak"); }

}  // namespace pelmark
