#include "store/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace sandrel {
namespace {

void EnsureSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

std::vector<uint8_t> Digest(const std::vector<uint8_t>& salt, const std::string& password) {
  std::vector<uint8_t> out(crypto_generichash_BYTES);
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                     salt.data(), salt.size());
  return out;
}

}  // namespace

PasswordHash HashPassword(const std::string& password) {
  EnsureSodium();
  PasswordHash h;
  h.salt.resize(crypto_generichash_KEYBYTES);
  randombytes_buf(h.salt.data(), h.salt.size());
  h.hash = Digest(h.salt, password);
  return h;
}

bool PasswordMatches(const PasswordHash& stored, const std::string& password) {
  EnsureSodium();
  if (stored.salt.size() != crypto_generichash_KEYBYTES || stored.hash.size() != crypto_generichash_BYTES) return false;
  const auto digest = Digest(stored.salt, password);
  return sodium_memcmp(digest.data(), stored.hash.data(), digest.size()) == 0;
}

}  // namespace sandrel
