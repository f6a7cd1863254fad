// Type specifiers: what TYPEP tests.
#pragma once

#include "memory/node.h"

namespace koral {

// Whether the object is of the type the specifier names: a type-name symbol
// or a compound (NOT s), (SATISFIES f), (OBJECT c), (AND s ...), (OR s ...),
// (MEMBER x ...). Anything else is "bad type specifier".
bool typep(Node* object, Node* spec);

}  // namespace koral
