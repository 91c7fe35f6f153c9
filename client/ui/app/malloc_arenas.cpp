/*
 * Caps glibc's malloc arenas at kMallocArenas for this process and, through the environment, its
 * children.
 */
#include "ui/app/malloc_arenas.h"

#include <malloc.h>

#include <cstdlib>
#include <string>

namespace quarnel::ui {

void LimitMallocArenas() {
  if (std::getenv("MALLOC_ARENA_MAX") || std::getenv("GLIBC_TUNABLES")) return;
  setenv("MALLOC_ARENA_MAX", std::to_string(kMallocArenas).c_str(), 0);
  mallopt(M_ARENA_MAX, kMallocArenas);
}

}  // namespace quarnel::ui
