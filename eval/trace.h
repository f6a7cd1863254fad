// The entry and exit lines of traced calls, on *TRACE-OUTPUT*.
#pragma once

#include "memory/node.h"

namespace koral {

void traceEntry(Node* name, int n, Node** args);
// The entry line of a traced method: the class's print name (its PNAME, or
// ??? without one) and the selector's.
void traceMethodEntry(Node* cls, Node* selector, int n, Node** args);
void traceExit(Node* name);

}  // namespace koral
