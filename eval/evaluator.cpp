// Evaluation of forms and application of functions.
#include "eval/evaluator.h"

#include "eval/equality.h"
#include "eval/errors.h"
#include "eval/host_requests.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "eval/trace.h"
#include "host/host.h"
#include "memory/registry.h"

namespace koral {

// These hold the values of the last evaluation; only the first valueCount slots are meaningful.
int valueCount = 0;
Node* valueArray[MAX_VALUES];
// This counts the evaluations left until the next pumpPoint. It starts at zero, so the first
// evaluation pumps.
int pumpCountdown = 0;

namespace {

void markValues() {
  // Slots beyond valueCount are not roots.
  for (int i = 0; i < valueCount; i++) markRoot(valueArray[i]);
}

void resetEvaluator() {
  valueCount = 0;
  pumpCountdown = 0;
}

const SubsystemRegistration registration{{markValues, resetEvaluator}};

// Calls a SUBR or FSUBR whose frame is the innermost one; pops it. A traced
// call (traceName not null) writes its entry and exit lines.
Node* callPrimitive(Node* fn, int n, Node* traceName = nullptr) {
  // The arguments start at argFrame + 3. The caller's argPointer and argCount are saved because
  // the primitive consumes them through nextArg, and the caller may itself be a primitive that is
  // still taking its own arguments.
  Node** savedPointer = argPointer;
  int savedCount = argCount;
  argCount = n;
  argPointer = argFrame + 3;
  if (traceName) traceEntry(traceName, n, argPointer);
  Node* result = fn->handler();
  // A primitive without pushback gets its result as the single value; the others set the values
  // themselves.
  if (!fn->pushback) setSingleValue(result);
  if (traceName) traceExit(traceName);
  popFrame();
  argPointer = savedPointer;
  argCount = savedCount;
  return result;
}

// Calls the function of the innermost frame under *EVALHOOK* and *APPLYHOOK*
// bound to NIL.
Node* applyUnhooked(int n) {
  // Turning both hooks off keeps the hook function's own evaluations from re-entering it. The mark
  // lets both bindings be undone together.
  Node* mark = dynamicBindings;
  Protect p(mark);
  bindSpecial(sym::EVALHOOK, NIL);
  bindSpecial(sym::APPLYHOOK, NIL);
  Node* result = applyFrame(n);
  unwindBindings(mark);
  return result;
}

Node* callEvalHook(Node* hook, Node* form) {
  Protect p(hook, form);
  // The hook receives the form and a pair (variable environment . function environment).
  Node* environments = cons(variableEnvironment, functionEnvironment);
  Protect q(environments);
  Node** frame = beginFrame(hook);
  pushArg(form);
  pushArg(environments);
  return applyUnhooked(finishFrame(frame));
}

// Evaluates the argument forms into a fresh list and hands function and list
// to *APPLYHOOK*.
Node* callApplyHook(Node* hook, Node* fn, Node* argForms) {
  Protect p(hook, fn, argForms);
  ListBuilder list;
  for (Node* a = argForms; consp(a); a = a->cdr) list.add(evalForm(a->car));
  Node** frame = beginFrame(hook);
  pushArg(fn);
  pushArg(list.result());
  return applyUnhooked(finishFrame(frame));
}

Node* closureFromLambda(Node* expression) {
  // Only (LAMBDA params . body) is accepted. The closure captures the current environments.
  if (expression->car != sym::LAMBDA || !consp(expression->cdr))
    signalError("bad function", expression);
  return makeLambdaClosure(NIL, sym::LAMBDA, expression->cdr->car, expression->cdr->cdr,
                           variableEnvironment, functionEnvironment);
}

Node* callClosure(Node* fn, Node* argForms, Node* name, bool traced) {
  int n = pushEvaluatedArgs(fn, argForms);
  Node** args = argFrame + 3;
  if (traced) traceEntry(name, n, args);
  Node* result = applyClosure(fn, n, args);
  if (traced) traceExit(name);
  popFrame();
  return result;
}

Node* evalCall(Node* form) {
  Node* fn = form->car;
  Node* argForms = form->cdr;
  Node* name = fn;
  Protect p(fn, argForms);
  bool traced = false;
  if (symbolp(fn)) {
    // A call is traced only when its head symbol is listed in *TRACELIST*. FSUBR calls and macro
    // calls never print trace lines.
    Node* traceList = symValue(sym::TRACELIST);
    traced = traceList != NIL && memq(fn, traceList);
    // Tracing prints the name when the call returns; the form may have been
    // displaced meanwhile. The guard above pops this slot too.
    if (traced) protect(name);
    fn = symbolFunction(fn);
  }
  if (fn == NIL) signalError("bad function", NIL);
  switch (typeOfNode(fn)) {
    case SUBR: {
      Node* hook = symValue(sym::APPLYHOOK);
      // *APPLYHOOK* sees SUBR and closure calls only; FSUBRs bypass it.
      if (hook != NIL) return callApplyHook(hook, fn, argForms);
      return callPrimitive(fn, pushEvaluatedArgs(fn, argForms), traced ? name : nullptr);
    }
    case FSUBR:
      return callPrimitive(fn, pushUnevaluatedArgs(fn, argForms));
    case CONS:
      fn = closureFromLambda(fn);
      break;
    case CLOSURE:
      if (slot(fn, CL_KIND) == sym::MACRO) {
        Node* expansion = NIL;
        Protect q(expansion);
        expandMacroCall(fn, argForms, expansion);
        // Displacing overwrites the original cons, so later evaluations of the same list skip the
        // expansion. Only a cons expansion can be displaced.
        if (systemValue(sym::DISPLACE_MACROS) != NIL && consp(expansion)) {
          form->car = expansion->car;
          form->cdr = expansion->cdr;
        }
        return evalForm(expansion);
      }
      break;
    default:
      signalError("bad function", fn);
  }
  Node* hook = symValue(sym::APPLYHOOK);
  if (hook != NIL) return callApplyHook(hook, fn, argForms);
  return callClosure(fn, argForms, name, traced);
}

}  // namespace

void pumpPoint() {
  // Messages are pumped once every 1000 counted evaluations.
  pumpCountdown = 1000;
  host->pumpMessages();
  serviceHostRequests();
}

Node* evalFormNoHook(Node* form) {
  if (consp(form)) return evalCall(form);
  // Symbols are looked up; every other atom evaluates to itself.
  Node* v = symbolp(form) ? symbolValue(form) : form;
  valueCount = 1;
  valueArray[0] = v;
  return v;
}

Node* evalForm(Node* form) {
  countEvaluation();
  Node* hook = symValue(sym::EVALHOOK);
  if (hook != NIL) return callEvalHook(hook, form);
  return evalFormNoHook(form);
}

Node* evalBody(Node* body) {
  Node* result = NIL;
  // An empty body gives NIL as its single value.
  setSingleValue(NIL);
  for (; consp(body); body = body->cdr) result = evalForm(body->car);
  return result;
}

// base_ is the ArgStack top before the pushes. restore() resets the top to it, which drops
// anything pushed above it as well.
SavedValues::SavedValues() : base_(argStackTop), count_(valueCount) {
  for (int i = 0; i < count_; i++) pushArg(valueArray[i]);
}

Node* SavedValues::restore() {
  for (int i = 0; i < count_; i++) valueArray[i] = base_[i];
  valueCount = count_;
  argStackTop = base_;
  return count_ > 0 ? valueArray[0] : NIL;
}

Node* evalArgsAsBody() {
  Node* result = NIL;
  setSingleValue(NIL);
  while (argCount > 0) {
    --argCount;
    result = evalForm(*argPointer++);
  }
  return result;
}

int pushEvaluatedArgs(Node* function, Node* argForms) {
  Node** frame = beginFrame(function);
  for (Node* a = argForms; consp(a); a = a->cdr) pushArg(evalForm(a->car));
  return finishFrame(frame);
}

int pushUnevaluatedArgs(Node* function, Node* args) {
  Node** frame = beginFrame(function);
  for (Node* a = args; consp(a); a = a->cdr) pushArg(a->car);
  return finishFrame(frame);
}

Node* applyFrame(int n) {
  // The frame's second slot holds the function. A symbol is resolved through function cells
  // repeatedly, so a symbol naming another symbol is followed. NIL stops the walk and ends in "bad
  // function".
  Node* fn = argFrame[1];
  while (symbolp(fn) && fn != NIL) {
    Node* f = symFunction(fn);
    if (f == unboundMarker) {
      signalContinuableError("try evaluating symbol again", "unbound function", fn);
      continue;
    }
    fn = f;
  }
  // The resolved function is written back into the frame.
  argFrame[1] = fn;
  if (consp(fn)) {
    fn = closureFromLambda(fn);
    argFrame[1] = fn;
  }
  // Only a SUBR or a LAMBDA closure is applicable here. An FSUBR or a macro closure falls through
  // to "bad function".
  if (isType(fn, SUBR)) return callPrimitive(fn, n);
  if (!isType(fn, CLOSURE) || slot(fn, CL_KIND) != sym::LAMBDA) signalError("bad function", fn);
  Node* result = applyClosure(fn, n, argFrame + 3);
  popFrame();
  return result;
}

Node* applyToNone(Node* function) {
  Node** frame = beginFrame(function);
  return applyFrame(finishFrame(frame));
}

Node* applyToOne(Node* function, Node* x) {
  Protect p(x);
  Node** frame = beginFrame(function);
  pushArg(x);
  return applyFrame(finishFrame(frame));
}

Node* applyToTwo(Node* function, Node* x, Node* y) {
  Protect p(x, y);
  Node** frame = beginFrame(function);
  pushArg(x);
  pushArg(y);
  return applyFrame(finishFrame(frame));
}

bool expandMacroCall(Node* function, Node* args, Node*& expansion) {
  // A non-macro returns false with nothing pushed. The macro gets its arguments unevaluated, and
  // its expansion is returned without being evaluated.
  if (!isType(function, CLOSURE) || slot(function, CL_KIND) != sym::MACRO) return false;
  Protect p(function, args);
  int n = pushUnevaluatedArgs(function, args);
  expansion = applyClosure(function, n, argFrame + 3);
  popFrame();
  return true;
}

}  // namespace koral
