// The ContextFrame chain and the transfer of control to a frame.
#include "eval/frames.h"

#include "eval/errors.h"
#include "eval/evaluator.h"
#include "memory/registry.h"

namespace koral {

// Innermost active frame; frames link outward through link, pushFrame prepends and jumpToFrame
// cuts the chain back to the frame it enters.
ContextFrame* frameChain = nullptr;
Node* jumpValue = nullptr;
// The final target and code of the last transfer, kept so resumePending can restart it after an
// UnwindProtect frame has run its cleanup.
ContextFrame* pendingTarget = nullptr;
int pendingCode = 0;

namespace {

// Frames live on the C++ stack, so the nodes they saved are reachable only through these marks
// while the frames are linked.
void markFrames() {
  markRoot(jumpValue);
  for (ContextFrame* f = frameChain; f; f = f->link) {
    markRoot(f->data);
    markRoot(f->marker);
    markRoot(f->savedVariables);
    markRoot(f->savedFunctions);
    markRoot(f->savedDynamics);
  }
}

void resetJumpValue() { jumpValue = NIL; }

const SubsystemRegistration registration{{markFrames, resetJumpValue}};

}  // namespace

void pushFrame(ContextFrame& frame, int kinds, Node* data) {
  frame.kinds = kinds;
  frame.data = data;
  frame.link = frameChain;
  frame.marker = nullptr;
  frame.evalStackTop = evalStackTop;
  frame.argPointer = argPointer;
  frame.argCount = argCount;
  frame.argFrame = argFrame;
  frame.argStackTop = argStackTop;
  frame.savedVariables = variableEnvironment;
  frame.savedFunctions = functionEnvironment;
  frame.savedDynamics = dynamicBindings;
  frameChain = &frame;
}

FrameGuard::~FrameGuard() {
  // A transfer may already have unlinked this frame by moving frameChain past it; in that case the
  // chain is left alone.
  if (frameChain == &frame_) frameChain = frame_.link;
}

void jumpToFrame(ContextFrame* target, int code, Node* value) {
  // The target and code are recorded for every transfer, so an UnwindProtect
  // frame that is entered can tell a transfer aimed at itself from one it
  // intercepts.
  pendingTarget = target;
  pendingCode = code;
  ContextFrame* entered = frameChain;
  while (entered && entered != target && !(entered->kinds & UnwindProtect)) entered = entered->link;
  // Frames between the top and the entered frame are dropped; if no frame matched, entered and the
  // chain become null.
  frameChain = entered;
  jumpValue = value;
  throw Transfer{entered, code};
}

bool receive(const Transfer& t, ContextFrame& frame) {
  if (t.target != &frame) return false;
  closeStackReserves();
  evalStackTop = frame.evalStackTop;
  variableEnvironment = frame.savedVariables;
  functionEnvironment = frame.savedFunctions;
  unwindBindings(frame.savedDynamics);
  argPointer = frame.argPointer;
  argCount = frame.argCount;
  argFrame = frame.argFrame;
  argStackTop = frame.argStackTop;
  return true;
}

void resumePending(Node* value) { jumpToFrame(pendingTarget, pendingCode, value); }

void jumpToKind(int kinds, const char* message) {
  for (ContextFrame* f = frameChain; f; f = f->link)
    if (f->kinds & kinds) jumpToFrame(f, kinds, NIL);
  signalAbortError(message);
}

Node* makeFrameMarker(ContextFrame& frame, Node* data) {
  // A new cons per call gives each activation a marker that no other frame shares.
  frame.marker = cons(sharedFixnum(0), data);
  return frame.marker;
}

ContextFrame* findMarkedFrame(int kinds, Node* marker) {
  for (ContextFrame* f = frameChain; f; f = f->link)
    if ((f->kinds & kinds) && f->marker == marker) return f;
  return nullptr;
}

}  // namespace koral
