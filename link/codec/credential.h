#pragma once
// The scrambled credential block that opens every session request and reply.
#include <cstddef>
#include <cstdint>

namespace pelmark {

inline constexpr size_t kCredentialBlockSize = 32;

// Byte i of a run becomes (b + K_i) mod 256 / (b - K_i) mod 256. Runs of 1 to
// 256 bytes; other counts or missing pointers write nothing and give false.
// Source and destination may be the same buffer.
bool EncodeCredential(const uint8_t* src, uint8_t* dst, int count);
bool DecodeCredential(const uint8_t* src, uint8_t* dst, int count);

// Builds the 32-byte block from two 16-byte text fields (user name, password).
void BuildCredentialBlock(uint8_t* block32, const uint8_t* userField16, const uint8_t* passwordField16);

// Decodes the block into two 16-byte fields.
void DecodeCredentialBlock(const uint8_t* block32, uint8_t* userField16, uint8_t* passwordField16);

}  // namespace pelmark
