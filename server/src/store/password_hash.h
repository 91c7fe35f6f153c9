#pragma once
// Passwords are kept as a salted BLAKE2b hash, never in clear. Every request
// carries the password, so the check must be cheap: a keyed hash, not a slow
// password hash.
#include <cstdint>
#include <string>
#include <vector>

namespace sandrel {

struct PasswordHash {
  std::vector<uint8_t> salt;
  std::vector<uint8_t> hash;
};

PasswordHash HashPassword(const std::string& password);
bool PasswordMatches(const PasswordHash& stored, const std::string& password);

}  // namespace sandrel
