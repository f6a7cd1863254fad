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

// The pattern is written before ASan poisoning, since writing to the region afterwards would
// itself be reported.
void poisonRegion(void* start, size_t bytes) {
  memset(start, POISON_BYTE, bytes);
#ifdef KORAL_ASAN
  ASAN_POISON_MEMORY_REGION(start, bytes);
#endif
}

// Unpoisoning comes first so that the check below can read the region.
void releasePoisonedRegion(void* start, size_t bytes, const char* what) {
#ifdef KORAL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(start, bytes);
#endif
  // The pattern buffer is filled on first use. The region is compared in chunks of its size: 10000
  // bytes are checked as 4096, 4096 and 1808.
  static uint8_t pattern[4096];
  if (pattern[0] != POISON_BYTE) memset(pattern, POISON_BYTE, sizeof pattern);
  const auto* p = static_cast<const uint8_t*>(start);
  for (size_t done = 0; done < bytes; done += sizeof pattern) {
    size_t n = bytes - done < sizeof pattern ? bytes - done : sizeof pattern;
    if (memcmp(p + done, pattern, n) != 0) {
      fprintf(stderr, "GC torture: %s at %p was written after it was released\n", what, start);
      abort();
    }
  }
}

}  // namespace koral
