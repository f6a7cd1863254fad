// Property lists: alternating property and value, newest first.
#pragma once

#include "memory/node.h"

namespace koral {

// The cell whose car is the value of the first property EQ to `property`, or
// NIL. The walk goes two elements at a time while both cells are CONSes; one
// that goes round a cycle signals "circular list".
Node* findProperty(Node* plist, Node* property);
// Changes the value of an existing property of the symbol in place, or puts
// property and value in front of its property list.
void putProperty(Node* symbol, Node* value, Node* property);

}  // namespace koral
