// The entry and exit lines of traced calls, on *TRACE-OUTPUT*.
#pragma once

#include "memory/node.h"

namespace koral {

void traceEntry(Node* name, int n, Node** args);
void traceExit(Node* name);

}  // namespace koral
