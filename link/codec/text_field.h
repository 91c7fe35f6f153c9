#pragma once
#include <cstddef>
#include <cstdint>

namespace pelmark {

inline constexpr size_t kTextFieldSize = 16;

// Writes text into a zero-filled 16-byte field: at most 15 characters, so the
// last byte is always NUL. A missing text leaves the field all zero.
void CopyTextField(uint8_t* field16, const char* text);

// Length of the text in a field of the given width: bytes before the first
// NUL, or the whole width when there is none.
size_t FieldTextLength(const uint8_t* field, size_t width);

// True when a 16-byte field holds a text of 4 to 15 characters (names and
// passwords of the link).
bool IsValidNameField(const uint8_t* field16);

}  // namespace pelmark
