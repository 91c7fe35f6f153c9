#include "core/settings/password_protection.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/settings/secret_key_file.h"

namespace quarnel {
namespace {

constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;

// The nonce and the sealed box of a value in protected form; none for any
// other value, a damaged one included.
std::optional<std::vector<unsigned char>> SealedBytes(std::string_view stored) {
  if (!stored.starts_with(kProtectedPrefix)) return std::nullopt;
  const std::string_view text = stored.substr(kProtectedPrefix.size());
  // Only the alphabet: the decoder takes some bytes above 0x7F for letters.
  const auto inAlphabet = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
  };
  if (text.empty() || !std::all_of(text.begin(), text.end(), inAlphabet)) return std::nullopt;
  std::vector<unsigned char> sealed(text.size());
  size_t sealedSize = 0;
  if (sodium_base642bin(sealed.data(), sealed.size(), text.data(), text.size(), nullptr, &sealedSize, nullptr,
                        kBase64Variant) != 0 ||
      sealedSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    return std::nullopt;
  }
  sealed.resize(sealedSize);
  return sealed;
}

}  // namespace

PasswordProtector::PasswordProtector(std::string keyPath, KeyFileAccess access)
    : keyPath_(std::move(keyPath)), access_(access) {}

std::optional<std::string> PasswordProtector::Protect(std::string_view password) {
  const std::optional<SecretKey> key = LoadOrCreateSecretKey(keyPath_, lastError_, access_);
  if (!key) return std::nullopt;

  std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                    password.size());
  unsigned char* nonce = sealed.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                        nonce, key->data());

  std::string text(sodium_base64_ENCODED_LEN(sealed.size(), kBase64Variant), '\0');
  sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), kBase64Variant);
  text.resize(text.size() - 1);  // the encoder's terminating zero
  return std::string(kProtectedPrefix) + text;
}

std::optional<std::string> PasswordProtector::StoredForm(std::string_view value) {
  if (SealedBytes(value)) return std::string(value);
  return Protect(value);
}

std::string PasswordProtector::Unprotect(std::string_view stored) {
  return TryUnprotect(stored).value_or(std::string(stored));
}

std::optional<std::string> PasswordProtector::TryUnprotect(std::string_view stored) {
  if (!stored.starts_with(kProtectedPrefix)) return std::string(stored);
  const std::optional<std::vector<unsigned char>> sealed = SealedBytes(stored);
  if (!sealed) {
    lastError_ = "the value is damaged";
    return std::nullopt;
  }
  if (sodium_init() < 0) {
    lastError_ = "the cryptographic library cannot start";
    return std::nullopt;
  }
  const std::optional<SecretKey> key = LoadSecretKey(keyPath_, lastError_, access_);
  if (!key) return std::nullopt;

  const unsigned char* nonce = sealed->data();
  const size_t boxSize = sealed->size() - crypto_secretbox_NONCEBYTES;
  std::vector<unsigned char> password(boxSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(password.data(), nonce + crypto_secretbox_NONCEBYTES, boxSize,
                                 nonce, key->data()) != 0) {
    lastError_ = "the key " + keyPath_ + " does not open it (another key, or a damaged value)";
    return std::nullopt;
  }
  lastError_.clear();
  std::string clear(password.begin(), password.end());
  sodium_memzero(password.data(), password.size());
  return clear;
}

}  // namespace quarnel
