// EQL and EQUAL.
#pragma once

#include "memory/node.h"

namespace koral {

bool eqlNodes(Node* a, Node* b);
bool equalNodes(Node* a, Node* b);

}  // namespace koral
