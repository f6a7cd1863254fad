// Marking memory that no live data may touch: freed nodes and the old places
// of moved bodies while they are held back from reuse by the torture mode.
// Under AddressSanitizer the region is poisoned, so any access is reported at
// once; otherwise it is filled with a pattern that is checked when the region
// is given back, so a stray write through a stale pointer is found then.
#pragma once

#include <cstddef>
#include <cstdint>

namespace koral {

constexpr uint8_t POISON_BYTE = 0xA5;

void poisonRegion(void* start, size_t bytes);
// Unpoisons the region; ends the run with a report when the pattern was
// overwritten meanwhile. `what` names the region in that report.
void releasePoisonedRegion(void* start, size_t bytes, const char* what);

}  // namespace koral
