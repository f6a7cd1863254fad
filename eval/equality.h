// EQL and EQUAL.
#pragma once

#include "memory/node.h"

namespace koral {

bool eqlNodes(Node* a, Node* b);
bool equalNodes(Node* a, Node* b);
// Whether `item` is an element of `list`, compared with EQ.
bool memq(Node* item, Node* list);

}  // namespace koral
