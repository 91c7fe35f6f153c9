#include "codec/text_field.h"

#include <cstring>

namespace pelmark {

void CopyTextField(uint8_t* field16, const char* text) {
  if (!field16) return;
  std::memset(field16, 0, kTextFieldSize);
  if (!text) return;
  const size_t n = strnlen(text, kTextFieldSize - 1);
  std::memcpy(field16, text, n);
}

size_t FieldTextLength(const uint8_t* field, size_t width) {
  if (!field) return 0;
  const void* nul = std::memchr(field, 0, width);
  return nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - field) : width;
}

bool IsValidNameField(const uint8_t* field16) {
  const size_t n = FieldTextLength(field16, kTextFieldSize);
  return n >= 4 && n <= 15;
}

}  // namespace pelmark
