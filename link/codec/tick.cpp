#include "codec/tick.h"

#include <ctime>

namespace pelmark {

uint32_t SystemTick() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

const SystemTickSource& SystemTickSource::Instance() {
  static const SystemTickSource source;
  return source;
}

}  // namespace pelmark
