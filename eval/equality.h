// EQL and EQUAL.
#pragma once

#include "memory/node.h"

namespace koral {

bool eqlNodes(Node* a, Node* b);
bool equalNodes(Node* a, Node* b);
// Whether `item` is an element of `list`, compared with EQ; the walk ends on
// a circular list too.
bool memq(Node* item, Node* list);

}  // namespace koral
