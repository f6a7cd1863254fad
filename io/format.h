// FORMAT: control strings with tilde directives written to a stream.
#pragma once

#include "memory/node.h"

namespace koral {

// Writes the control STRING to the stream, its directives taking their arguments
// from args[0] .. args[argc - 1]; arguments left over are ignored. The caller
// keeps the arguments reachable (on the ArgStack or in protected locals).
// Formatting stops at the end of the string or at a top-level ~), ~], ~} or ~;.
void formatToStream(Node* stream, Node* control, int argc, Node** args);

}  // namespace koral
