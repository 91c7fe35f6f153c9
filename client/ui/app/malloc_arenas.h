#pragma once
// Fewer heaps for the program's threads and its browser processes. glibc
// gives threads up to eight heaps ("arenas") per core, each keeping the pages
// its threads freed; Qt's and Chromium's threads, which mostly wait, spread
// a few megabytes of such pages over a dozen of them. Two heaps serve this
// program as fast. A limit the operator set (MALLOC_ARENA_MAX, or
// GLIBC_TUNABLES) stays. Call first thing in main, while it is the only
// thread; the browser processes inherit the limit through the environment.
namespace quarnel::ui {

inline constexpr int kMallocArenas = 2;

void LimitMallocArenas();

}  // namespace quarnel::ui
