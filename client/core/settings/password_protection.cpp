#include "core/settings/password_protection.h"

#include <sodium.h>

#include <vector>

#include "core/settings/secret_key_file.h"

namespace quarnel {
namespace {

constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;

}  // namespace

PasswordProtector::PasswordProtector(std::string keyPath) : keyPath_(std::move(keyPath)) {}

std::optional<std::string> PasswordProtector::Protect(std::string_view password) {
  const std::optional<SecretKey> key = LoadOrCreateSecretKey(keyPath_, lastError_);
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

std::string PasswordProtector::Unprotect(std::string_view stored) {
  const std::string asStored(stored);
  if (!stored.starts_with(kProtectedPrefix)) return asStored;
  const std::string_view text = stored.substr(kProtectedPrefix.size());
  if (text.empty()) return asStored;

  std::vector<unsigned char> sealed(text.size());
  size_t sealedSize = 0;
  if (sodium_base642bin(sealed.data(), sealed.size(), text.data(), text.size(), nullptr,
                        &sealedSize, nullptr, kBase64Variant) != 0 ||
      sealedSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    return asStored;
  }
  if (sodium_init() < 0) return asStored;
  const std::optional<SecretKey> key = LoadSecretKey(keyPath_, lastError_);
  if (!key) return asStored;

  const unsigned char* nonce = sealed.data();
  const size_t boxSize = sealedSize - crypto_secretbox_NONCEBYTES;
  std::vector<unsigned char> password(boxSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(password.data(), nonce + crypto_secretbox_NONCEBYTES, boxSize,
                                 nonce, key->data()) != 0) {
    return asStored;
  }
  std::string clear(password.begin(), password.end());
  sodium_memzero(password.data(), password.size());
  return clear;
}

}  // namespace quarnel
