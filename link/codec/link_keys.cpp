#include "codec/link_keys.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pelmark {
namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool ParseNumber(const std::string& text, unsigned long limit, unsigned long* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(text.c_str(), &end, 0);
  if (errno != 0 || *end != '\0' || v > limit || text[0] == '-') return false;
  *out = v;
  return true;
}

bool ParseKeyBytes(const std::string& text, std::array<uint8_t, 256>* out) {
  std::string hex;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    hex += c;
  }
  if (hex.size() != 512) return false;
  for (size_t i = 0; i < 256; ++i) (*out)[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
  return true;
}

}  // namespace

std::optional<LinkKeys> ParseLinkKeys(const std::string& text, std::string* error) {
  LinkKeys keys;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return fail("expected name = value");
    const std::string name = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    unsigned long n = 0;
    if (name == "frame_crc_addend") {
      if (!ParseNumber(value, 0xFFFF, &n)) return fail("frame_crc_addend must be 0 to 0xFFFF");
      keys.frameCrcAddend = static_cast<uint16_t>(n);
    } else if (name == "scramble") {
      if (!ParseNumber(value, 0xFF, &n)) return fail("scramble must be 0 to 0xFF");
      keys.scramble = static_cast<uint8_t>(n);
    } else if (name == "directory_offset") {
      if (!ParseNumber(value, 0xFF, &n)) return fail("directory_offset must be 0 to 0xFF");
      keys.directoryOffset = static_cast<uint8_t>(n);
    } else if (name == "credential_key") {
      if (!ParseKeyBytes(value, &keys.credentialKey)) return fail("credential_key must be 256 bytes as 512 hex digits");
    } else {
      return fail("unknown name '" + name + "'");
    }
  }
  return keys;
}

std::optional<LinkKeys> LoadLinkKeys(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::string why;
  auto keys = ParseLinkKeys(text.str(), &why);
  if (!keys && error) *error = path + ": " + why;
  return keys;
}

const LinkKeys& ActiveLinkKeys() {
  static const LinkKeys keys = [] {
    const char* path = std::getenv(kLinkKeysVariable);
    if (!path || !*path) return LinkKeys{};
    std::string error;
    if (auto loaded = LoadLinkKeys(path, &error)) return *loaded;
    std::fprintf(stderr, "pelmark: %s ignored, built-in link keys in force: %s\n", kLinkKeysVariable, error.c_str());
    return LinkKeys{};
  }();
  return keys;
}

std::string DirectoryHost() {
  const char* host = std::getenv(kDirectoryHostVariable);
  return (host && *host) ? host : kDefaultDirectoryHost;
}

}  // namespace pelmark
