// Message sending: the method search, applying built-in methods and method
// closures, :NEW followed by :ISNEW, SEND and SEND-SUPER.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "eval/trace.h"
#include "types/object_internal.h"
#include "types/objects.h"

namespace koral {

namespace {

// The method for `selector` in the MESSAGES of `cls` or of a superclass, and
// the class that holds it.
bool findMethod(Node* cls, Node* selector, Node*& method, Node*& holder) {
  for (; isType(cls, OBJECT); cls = classField(cls, CLASS_SUPERCLASS)) {
    for (Node* m = classField(cls, CLASS_MESSAGES); consp(m); m = m->cdr) {
      Node* pair = m->car;
      if (consp(pair) && pair->car == selector) {
        method = pair->cdr;
        holder = cls;
        return true;
      }
    }
  }
  return false;
}

// A method is traced when *TRACELIST* holds a list (class selector) naming it.
bool isTracedMethod(Node* holder, Node* selector) {
  for (Node* t = systemValue(sym::TRACELIST); consp(t); t = t->cdr) {
    Node* entry = t->car;
    if (consp(entry) && entry->car == holder && consp(entry->cdr) && entry->cdr->car == selector)
      return true;
  }
  return false;
}

// :ISNEW for an object made by :NEW, with the arguments :NEW left untaken.
void initialiseNew(Node* made, int n, Node** args) {
  if (!isType(made, OBJECT)) badArgument(made);
  dispatch(made, slot(made, 0), sym::K_ISNEW, n, args);
}

// Calls a built-in method on the innermost frame. After :NEW the arguments the
// method did not take go on to :ISNEW.
Node* callBuiltinMethod(Node* method, int n, Node* selector) {
  Node** savedPointer = argPointer;
  int savedCount = argCount;
  argCount = n;
  argPointer = argFrame + 3;
  Node* result = method->handler();
  if (selector == sym::K_NEW && result != NIL) {
    Protect p(result);
    initialiseNew(result, argCount, argPointer);
  }
  if (!method->pushback || selector == sym::K_NEW) setSingleValue(result);
  argPointer = savedPointer;
  argCount = savedCount;
  return result;
}

// Applies a method closure to the innermost frame's arguments, with the method
// frame (object . holder) that makes the variables of the object visible.
Node* callMethodClosure(Node* method, int n, Node* holder, Node* selector) {
  Node** args = argFrame + 3;
  Node* methodFrame = cons(args[0], holder);
  Protect p(methodFrame);
  bool traced = isTracedMethod(holder, selector);
  if (traced) traceMethodEntry(holder, selector, n, args);
  Node* result = applyClosure(method, n, args, methodFrame);
  if (traced) traceExit(selector);
  if (selector == sym::K_NEW && result != NIL) {
    Protect q(result);
    initialiseNew(result, 0, nullptr);
    setSingleValue(result);
  }
  return result;
}

// The innermost method frame of the lexical environment, or NIL.
Node* currentMethodFrame() {
  for (Node* frame = variableEnvironment; consp(frame); frame = frame->cdr)
    if (isMethodFrame(frame->car)) return frame->car;
  return NIL;
}

// The remaining arguments of SEND or SEND-SUPER go to the method.
Node* sendRemaining(Node* object, Node* startClass, Node* selector) {
  int n = argCount;
  Node** args = argPointer;
  argCount = 0;
  return dispatch(object, startClass, selector, n, args);
}

}  // namespace

Node* dispatch(Node* object, Node* startClass, Node* selector, int n, Node** args) {
  Node* method = NIL;
  Node* holder = NIL;
  Protect p(object, selector, method, holder);
  if (!findMethod(startClass, selector, method, holder))
    signalError("no method for this message", selector);
  bool builtin = isType(method, SUBR);
  if (!builtin && !(isType(method, CLOSURE) && slot(method, CL_KIND) == sym::LAMBDA))
    signalError("bad method", method);
  Node** frame = beginFrame(method);
  pushArg(object);
  for (int i = 0; i < n; i++) pushArg(args[i]);
  int count = finishFrame(frame);
  Node* result = builtin ? callBuiltinMethod(method, count, selector)
                         : callMethodClosure(method, count, holder, selector);
  popFrame();
  return result;
}

static Node* primSend() {
  Node* object = nextArgOfType(OBJECT);
  Node* selector = nextSymbolArg();
  return sendRemaining(object, slot(object, 0), selector);
}

static Node* primSendSuper() {
  Node* frame = currentMethodFrame();
  if (frame == NIL) signalError("not in a method");
  Node* selector = nextSymbolArg();
  return sendRemaining(frame->car, classField(frame->cdr, CLASS_SUPERCLASS), selector);
}

const PrimitiveRow primitiveRows[] = {
    {262, "SEND", KIND_SUBR | KIND_MV, primSend},
    {263, "SEND-SUPER", KIND_SUBR | KIND_MV, primSendSuper},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
