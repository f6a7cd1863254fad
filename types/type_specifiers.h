// Type specifiers: what TYPEP tests.
#pragma once

#include "memory/node.h"

namespace koral {

// Whether the object is of the type the specifier names: a type-name symbol
// or a compound (NOT s), (SATISFIES f), (OBJECT c), (AND s ...), (OR s ...),
// (MEMBER x ...). Anything else is "bad type specifier".
bool typep(Node* object, Node* spec);

// Whether a structure is of the type a symbol names: STRUCT names every
// structure except a hash table; any other symbol only the structure's own
// type (included types are not considered, as with the N-P predicates).
bool structureIsOfType(Node* structure, Node* type);

}  // namespace koral
