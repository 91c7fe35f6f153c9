#pragma once
// The checks inside the harnesses: a failed one names its place and stops
// the run like a crash, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

namespace pelmark::fuzz {

inline void Check(bool ok, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed at %s:%d\n", file, line);
  std::abort();
}

}  // namespace pelmark::fuzz
