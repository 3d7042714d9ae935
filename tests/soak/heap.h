// The bytes of the heap in use right now, from the allocator that is in
// charge: AddressSanitizer's in the sanitizer build, glibc's otherwise.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KORVEX_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEX_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef KORVEX_HEAP_FROM_SANITIZER
#include <cstddef>
// The sanitizer runtime's own count; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace korvex::test {

inline long long HeapBytesInUse() {
#ifdef KORVEX_HEAP_FROM_SANITIZER
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

}  // namespace korvex::test
