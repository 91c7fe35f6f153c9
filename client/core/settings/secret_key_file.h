#pragma once
#include <array>
#include <optional>
#include <string>

namespace quarnel {

// The per-user key that protects the passwords stored in config.ini.
class SecretKey {
 public:
  static constexpr size_t kSize = 32;
  using Bytes = std::array<unsigned char, kSize>;

  explicit SecretKey(const Bytes& bytes) : bytes_(bytes) {}
  ~SecretKey();
  SecretKey(const SecretKey& other) = default;
  SecretKey& operator=(const SecretKey& other) = default;

  const unsigned char* data() const { return bytes_.data(); }

 private:
  Bytes bytes_;
};

// Who may read the key file for it to be taken.
enum class KeyFileAccess {
  // The user's own key: a file that others may read or write is refused.
  kOwnerOnly,
  // The key beside a portable folder's config.ini: as private as that
  // folder, which may be shared or on a stick whose files all show one mode.
  kAsItsFolder,
};

inline constexpr const char* kSecretKeyFileName = "secret.key";

// Where the key lives: "quarnel/secret.key" in the user's configuration
// folder ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config).
// Empty when the process knows no home folder.
std::string DefaultSecretKeyPath();

// Reads the key file at path. The file must be a regular file of exactly
// kSize bytes and, for kOwnerOnly, belong to this user with no one else
// allowed to read or write it; anything else is refused with a reason in
// error.
std::optional<SecretKey> LoadSecretKey(const std::string& path, std::string& error,
                                       KeyFileAccess access = KeyFileAccess::kOwnerOnly);

// As LoadSecretKey, but first creates the missing folders (mode 0700) and a
// new random key (mode 0600) when there is no key file yet. The new file
// appears whole or not at all, and a key another process created at the same
// moment wins over ours, so every process ends with the same key.
std::optional<SecretKey> LoadOrCreateSecretKey(const std::string& path, std::string& error,
                                               KeyFileAccess access = KeyFileAccess::kOwnerOnly);

// Writes key to a new key file at path (mode 0600), whole or not at all;
// false when path exists already or cannot be written.
bool WriteNewSecretKey(const std::string& path, const SecretKey& key, std::string& error);

}  // namespace quarnel
