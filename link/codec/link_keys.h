#pragma once
// The fixed values that the library, the data server and the directory server
// share: checksum addend, datagram scramble constant, directory offset and the
// 256-byte credential key. The defaults below are built in; a key file named
// by the environment variable PELMARK_LINK_KEYS replaces them (see README).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelmark {

struct LinkKeys {
  uint16_t frameCrcAddend = 0x2B4C;
  uint8_t scramble = 0x9E;
  uint8_t directoryOffset = 0x35;
  std::array<uint8_t, 256> credentialKey = DefaultCredentialKey();

  // K_i = (0x4D + 0x97 * i) mod 256.
  static constexpr std::array<uint8_t, 256> DefaultCredentialKey() {
    std::array<uint8_t, 256> key{};
    for (unsigned i = 0; i < 256; ++i) key[i] = static_cast<uint8_t>(0x4D + 0x97 * i);
    return key;
  }
  bool operator==(const LinkKeys&) const = default;
};

inline constexpr const char* kLinkKeysVariable = "PELMARK_LINK_KEYS";
inline constexpr const char* kDirectoryHostVariable = "PELMARK_DIRECTORY_HOST";
inline constexpr const char* kDefaultDirectoryHost = "localhost";

// Parses the text of a key file. Unset names keep their defaults. On failure
// returns nothing and describes the first fault in *error.
std::optional<LinkKeys> ParseLinkKeys(const std::string& text, std::string* error);

// Reads and parses a key file.
std::optional<LinkKeys> LoadLinkKeys(const std::string& path, std::string* error);

// The keys in force for this process: the file of PELMARK_LINK_KEYS when it is
// set and valid, else the defaults. Read once; a bad file is reported on
// standard error and the defaults stay.
const LinkKeys& ActiveLinkKeys();

// The directory server's host: PELMARK_DIRECTORY_HOST, else the default.
std::string DirectoryHost();

}  // namespace pelmark
