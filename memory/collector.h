// The mark-and-sweep collector.
#pragma once

namespace koral {

bool collecting();
void sweepSegments(void (*closeStream)(int));

}  // namespace koral
