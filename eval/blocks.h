// Blocks, tag bodies and the searches of GO, RETURN and THROW.
#pragma once

#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/stacks.h"
#include "memory/node.h"

namespace koral {

// Runs `body(blockFrame)` inside a block named `name`: a new lexical frame
// holding the block's FrameMarker and a ReturnTarget frame. A RETURN-FROM that
// reaches the block makes it return the returned values. Lexical frames and
// dynamic bindings made inside are undone on both exits.
template <typename Body>
Node* withBlock(Node* name, Body body);

// Executes body[0..count) as a tag body: conses are evaluated, the other
// elements are tags for GO. GO to one of these tags, and RETURN to `block` (the
// block directly around the body, or null), in tail position of the body's
// forms are carried out without a transfer. Returns true when the body was left
// by such a RETURN; the returned values are then set.
bool runTagbody(Node** body, int count, ContextFrame* block);

// Evaluates the forms of a LOOP body once; true when left by a RETURN to
// `block` in tail position.
bool runLoopBody(Node** body, int count, ContextFrame* block);

// The optional value form of RETURN, RETURN-FROM and THROW, evaluated (a
// single NIL without one); no argument may follow it.
Node* takeExitValue();

[[noreturn]] void goTo(Node* tag);
[[noreturn]] void returnFrom(Node* name, Node* value);
[[noreturn]] void throwTo(Node* tag, Node* value);

// Internal to withBlock.
void enterBlock(ContextFrame& frame, Node* name);

template <typename Body>
Node* withBlock(Node* name, Body body) {
  Node* savedVariables = variableEnvironment;
  Node* savedDynamics = dynamicBindings;
  Protect p(name, savedVariables, savedDynamics);
  ContextFrame frame;
  FrameGuard guard(frame, ReturnTarget, name);
  enterBlock(frame, name);
  Node* result;
  try {
    result = body(frame);
  } catch (Transfer& t) {
    if (!receive(t, frame)) throw;
    result = jumpValue;
  }
  variableEnvironment = savedVariables;
  unwindBindings(savedDynamics);
  return result;
}

}  // namespace koral
