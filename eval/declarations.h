// Declaring special and constant variables.
#pragma once

#include "memory/node.h"

namespace koral {

// Stores the value and makes the symbol a constant (special and constant).
void defineConstant(Node* symbol, Node* value);

}  // namespace koral
