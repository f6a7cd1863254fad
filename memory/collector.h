// The mark-and-sweep collector.
#pragma once

#include "memory/node.h"

namespace koral {

bool collecting();
void sweepSegments();
// The node whose body is being carved: a root while VectorSpace may collect.
extern Node* carvingOwner;

}  // namespace koral
