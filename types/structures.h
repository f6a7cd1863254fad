// Structures: STRUCT nodes whose slot 0 names their type, the type's slot list
// and print function as properties of the type name, and the #S syntax.
#pragma once

#include "memory/node.h"

namespace koral {

// Whether the object is a structure of the type: a STRUCT whose type slot is
// the symbol itself. A structure of a type that includes another is not of
// the included type by this test.
bool structureHasType(const Node* object, const Node* type);

// The #S syntax: (name slot value ...) becomes the call
// (MAKE-name :slot (QUOTE value) ...), whose value is returned.
Node* readStructure(Node* list);

}  // namespace koral
