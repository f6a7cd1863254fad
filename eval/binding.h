// The binding step shared by LET, LET* and the iteration and PROG forms.
#pragma once

#include "memory/node.h"

namespace koral {

// Binds the variables of a binding list ({symbol | (symbol [init])}*) in a new
// lexical frame pushed on variableEnvironment; special variables are bound on
// dynamicBindings. Parallel binding evaluates every init form in the outer
// environment before the frame becomes current; sequential binding makes the
// frame current first and binds each variable as soon as its init form is
// evaluated. The caller saves variableEnvironment and dynamicBindings before
// and restores them (unwindBindings) afterwards.
void bindList(Node* bindings, bool sequential);

}  // namespace koral
