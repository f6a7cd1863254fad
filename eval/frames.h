// ContextFrames: targets of non-local exits. A transfer is a C++ exception
// (Transfer) carrying the target frame and a code; the construct owning the
// target catches it. Frames live in the C++ activation of their construct.
#pragma once

#include "eval/stacks.h"
#include "memory/node.h"

namespace koral {

enum FrameKind : int {
  GoTarget = 1,
  ReturnTarget = 2,
  ThrowTarget = 4,
  ErrsetTarget = 8,
  CleanUpTarget = 16,
  ContinueTarget = 32,
  TopLevelTarget = 64,
  AbortTarget = 128,
  UnwindProtect = 256,
};

struct ContextFrame {
  int kinds;
  Node* data;
  ContextFrame* link;
  Node* marker;  // the activation's FrameMarker binding, or null
  Node*** evalStackTop;
  Node** argPointer;
  int argCount;
  Node** argFrame;
  Node** argStackTop;
  Node* savedVariables;
  Node* savedFunctions;
  Node* savedDynamics;
};

struct Transfer {
  ContextFrame* target;  // the frame actually entered (may be an UnwindProtect)
  int code;
};

extern ContextFrame* frameChain;
extern Node* jumpValue;
extern ContextFrame* pendingTarget;
extern int pendingCode;

// Fills the frame from the current state and links it in; the data node must be
// reachable elsewhere or a constant.
void pushFrame(ContextFrame& frame, int kinds, Node* data);
inline void popFrame(ContextFrame& frame) { frameChain = frame.link; }

// RAII form: pushes on construction, pops on destruction if still linked in.
class FrameGuard {
 public:
  FrameGuard(ContextFrame& frame, int kinds, Node* data) : frame_(frame) {
    pushFrame(frame, kinds, data);
  }
  ~FrameGuard();
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

 private:
  ContextFrame& frame_;
};

// Starts a transfer: records pendingTarget/pendingCode, unlinks the frames
// passed (stopping at the first UnwindProtect frame, which intercepts it), sets
// jumpValue and throws the Transfer. Never returns.
[[noreturn]] void jumpToFrame(ContextFrame* target, int code, Node* value);
[[noreturn]] void jumpToKind(int kinds, const char* message);

// The receiving construct, in its catch handler: if the transfer is meant for
// `frame`, restores the state saved in it and returns true; otherwise the
// handler rethrows.
bool receive(const Transfer& t, ContextFrame& frame);
// Resumes the transfer an UnwindProtect frame intercepted.
[[noreturn]] void resumePending(Node* value);

// The break-level exits (TOP-LEVEL, CLEAN-UP, CONTINUE and the panel's buttons).
[[noreturn]] void leaveToTopLevel();
[[noreturn]] void leaveToPreviousLevel();
[[noreturn]] void continueBreakLoop();

// FrameMarkers: the binding (fixnum . data) by which GO and RETURN-FROM find
// only lexically visible targets. The marker cons itself identifies its frame:
// while a closure can still reach a marker, the cons cannot be reused for a
// later activation, so a dead marker never leads into another frame.
Node* makeFrameMarker(ContextFrame& frame, Node* data);
// The active frame of one of `kinds` that the marker names, or null.
ContextFrame* findMarkedFrame(int kinds, Node* marker);

}  // namespace koral
