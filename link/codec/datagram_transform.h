#pragma once
#include <cstddef>
#include <cstdint>

namespace pelmark {

// Replaces every byte b by (S - b) mod 256, in place. Its own inverse.
void TransformDatagram(uint8_t* bytes, size_t count);

}  // namespace pelmark
