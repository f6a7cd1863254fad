// What the special forms share: taking the rest of their argument forms.
#pragma once

#include "memory/node.h"

namespace koral {

// The untaken argument forms as a fresh list (the frame holds the elements of
// the call's argument list); takes them all.
Node* restForms();
// Evaluates the untaken argument forms in order as a body: a single NIL when
// there are none, else the last form's values.
Node* evalRestAsBody();

}  // namespace koral
