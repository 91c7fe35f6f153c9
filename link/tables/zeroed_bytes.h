#pragma once
// A zero-filled byte block from calloc: large blocks come straight from the
// system already zeroed, so untouched pages of a big table cost no memory
// and no time, and a failed allocation gives null instead of throwing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace pelmark {

struct FreeBytes {
  void operator()(uint8_t* p) const { std::free(p); }
};
using ZeroedBytes = std::unique_ptr<uint8_t[], FreeBytes>;

inline ZeroedBytes AllocateZeroed(size_t count) { return ZeroedBytes(static_cast<uint8_t*>(std::calloc(count, 1))); }

}  // namespace pelmark
