#include "codec/credential.h"

#include "codec/link_keys.h"
#include "codec/text_field.h"

namespace pelmark {
namespace {

template <int Sign>
bool Apply(const uint8_t* src, uint8_t* dst, int count) {
  if (!src || !dst || count < 1 || count > 256) return false;
  const auto& key = ActiveLinkKeys().credentialKey;
  for (int i = 0; i < count; ++i) dst[i] = static_cast<uint8_t>(src[i] + Sign * key[i]);
  return true;
}

}  // namespace

bool EncodeCredential(const uint8_t* src, uint8_t* dst, int count) { return Apply<1>(src, dst, count); }
bool DecodeCredential(const uint8_t* src, uint8_t* dst, int count) { return Apply<-1>(src, dst, count); }

void BuildCredentialBlock(uint8_t* block32, const uint8_t* userField16, const uint8_t* passwordField16) {
  EncodeCredential(userField16, block32, kTextFieldSize);
  EncodeCredential(passwordField16, block32 + kTextFieldSize, kTextFieldSize);
}

void DecodeCredentialBlock(const uint8_t* block32, uint8_t* userField16, uint8_t* passwordField16) {
  DecodeCredential(block32, userField16, kTextFieldSize);
  DecodeCredential(block32 + kTextFieldSize, passwordField16, kTextFieldSize);
}

}  // namespace pelmark
