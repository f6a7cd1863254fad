// The hash of any node, shared by HASH and the hash tables.
#pragma once

#include "memory/node.h"

namespace koral {

// An index in 0 .. size-1 (size > 0) computed from the node's type and
// contents. Structurally equal lists, strings and numbers hash alike.
unsigned hashNode(Node* node, unsigned size);

}  // namespace koral
