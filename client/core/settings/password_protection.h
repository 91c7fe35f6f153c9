#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/secret_key_file.h"

namespace quarnel {

// Passwords in config.ini are stored as "sbx1:" followed by the base64 text
// of a random nonce and the password sealed with the user's secret key
// (libsodium secretbox): one line of printable ASCII.
inline constexpr std::string_view kProtectedPrefix = "sbx1:";

class PasswordProtector {
 public:
  // keyPath: the key file, see DefaultSecretKeyPath(); access: who may
  // read it for it to be taken.
  explicit PasswordProtector(std::string keyPath, KeyFileAccess access = KeyFileAccess::kOwnerOnly);

  // The protected form of a password, creating the user's key on first use.
  // nullopt when no key can be had (the reason is in LastError()): the caller
  // must then not store the password at all, rather than store it in clear.
  std::optional<std::string> Protect(std::string_view password);

  // The form a value is stored in: the protected form, except for a value
  // that is still a well-formed protected value (one that could not be
  // unlocked when it was read), which is stored as it stands rather than
  // sealed a second time, so that the right key can still open it. A
  // damaged one, which no key opens, is sealed like a clear password.
  std::optional<std::string> StoredForm(std::string_view value);

  // The password that a stored value stands for. A value without the prefix
  // is a clear password (older files). nullopt for a value in protected form
  // that the key does not open (no key here, another key, damaged); the
  // reason is in LastError().
  std::optional<std::string> TryUnprotect(std::string_view stored);

  // As TryUnprotect, but a value that cannot be unlocked is returned as it
  // stands.
  std::string Unprotect(std::string_view stored);

  const std::string& LastError() const { return lastError_; }

 private:
  std::string keyPath_;
  KeyFileAccess access_;
  std::string lastError_;
};

}  // namespace quarnel
