// Poisoning through AddressSanitizer where it is built in, else by pattern.
#include "memory/poison.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KORAL_ASAN 1
#endif

namespace koral {

void poisonRegion(void* start, size_t bytes) {
  memset(start, POISON_BYTE, bytes);
#ifdef KORAL_ASAN
  ASAN_POISON_MEMORY_REGION(start, bytes);
#endif
}

void releasePoisonedRegion(void* start, size_t bytes, const char* what) {
#ifdef KORAL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(start, bytes);
#endif
  const auto* p = static_cast<const uint8_t*>(start);
  for (size_t i = 0; i < bytes; i++) {
    if (p[i] != POISON_BYTE) {
      fprintf(stderr, "GC torture: %s at %p was written after it was released (byte %zu)\n", what,
              start, i);
      abort();
    }
  }
}

}  // namespace koral
