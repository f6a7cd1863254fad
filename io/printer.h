// The printer: objects to text, with escapes (PRIN1) or without (PRINC).
#pragma once

#include "memory/node.h"

namespace koral {

// Print one object; loads the level and length budgets from the variables.
void printObject(Node* stream, Node* object, bool escape);
long flatSize(Node* object, bool escape);

// Standard output routines.
void printLine(Node* stream, Node* object);  // PRIN1 and a newline
void printTextTo(Node* stream, const char* text);

}  // namespace koral
