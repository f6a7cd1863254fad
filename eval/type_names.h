// The type names of TYPE-OF, and the node type a type symbol names.
#pragma once

#include "memory/node.h"

namespace koral {

// The symbol TYPE-OF returns for a node.
Node* typeOf(Node* n);
// The node type a type symbol names: -1 for T, 0 for none.
int typeCodeOf(Node* symbol);

}  // namespace koral
