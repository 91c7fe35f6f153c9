#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// Passwords in config.ini are stored as "sbx1:" followed by the base64 text
// of a random nonce and the password sealed with the user's secret key
// (libsodium secretbox): one line of printable ASCII.
inline constexpr std::string_view kProtectedPrefix = "sbx1:";

class PasswordProtector {
 public:
  // keyPath: the user's key file, see DefaultSecretKeyPath().
  explicit PasswordProtector(std::string keyPath);

  // The protected form of a password, creating the user's key on first use.
  // nullopt when no key can be had (the reason is in LastError()): the caller
  // must then not store the password at all, rather than store it in clear.
  std::optional<std::string> Protect(std::string_view password);

  // The password that a stored value stands for. A value without the prefix
  // is a clear password (older files); so is one that does not open with the
  // user's key (copied from another account, damaged): it is returned as it
  // stands.
  std::string Unprotect(std::string_view stored);

  const std::string& LastError() const { return lastError_; }

 private:
  std::string keyPath_;
  std::string lastError_;
};

}  // namespace quarnel
