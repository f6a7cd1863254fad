// Conditionals, CATCH and THROW, UNWIND-PROTECT and ERRSET.
#include "eval/args.h"
#include "eval/blocks.h"
#include "eval/equality.h"
#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "types/lists.h"

namespace koral {

// The forms arrive unevaluated. When the test is NIL and the else form is missing or NIL, the
// result is a single NIL.
static Node* primIf() {
  Node* test = nextArg();
  Node* then = nextArg();
  Node* otherwise = optionalArg(NIL);
  noMoreArgs();
  if (evalForm(test) != NIL) return evalForm(then);
  if (otherwise == NIL) {
    setSingleValue(NIL);
    return NIL;
  }
  return evalForm(otherwise);
}

// A clause holding only a test returns the test's value as the single value; otherwise its body
// gives the values. A non-cons clause is refused only when it is reached.
static Node* primCond() {
  while (moreArgs()) {
    Node* clause = nextArg();
    if (!consp(clause)) signalError("bad cond clause", clause);
    Node* test = evalForm(clause->car);
    if (test == NIL) continue;
    setSingleValue(test);
    if (clause->cdr == NIL) return test;
    return evalBody(clause->cdr);
  }
  setSingleValue(NIL);
  return NIL;
}

namespace {

// T matches only in the last clause. A list of keys matches when any element is EQL to the key, so
// an empty list never matches; any other atom is compared with EQL.
bool caseMatches(Node* keys, Node* key, bool last) {
  if (keys == symT && last) return true;
  if (listp(keys)) {
    return findCons(keys, [key](Node* k) { return eqlNodes(key, k->car); }) != NIL;
  }
  return eqlNodes(key, keys);
}

// WHEN (sense true) and UNLESS (sense false).
Node* conditionalBody(bool sense) {
  Node* test = evalForm(nextArg());
  setSingleValue(NIL);
  if ((test != NIL) != sense) {
    argPointer += argCount;
    argCount = 0;
    return NIL;
  }
  return evalArgsAsBody();
}

}  // namespace

// The key is evaluated once and protected across the clause tests. The last clause is the one
// after which no argument is left.
static Node* primCase() {
  Node* key = evalForm(nextArg());
  Protect p(key);
  while (moreArgs()) {
    setSingleValue(NIL);
    Node* clause = nextArg();
    if (!consp(clause)) signalError("bad case clause", clause);
    if (caseMatches(clause->car, key, !moreArgs())) return evalBody(clause->cdr);
  }
  setSingleValue(NIL);
  return NIL;
}

static Node* primWhen() { return conditionalBody(true); }
static Node* primUnless() { return conditionalBody(false); }

// Every form but the last is only tested; the last form's values are returned as they come, and no
// forms give T.
static Node* primAnd() {
  if (!moreArgs()) {
    setSingleValue(symT);
    return symT;
  }
  while (argCount > 1) {
    if (evalForm(nextArg()) == NIL) {
      setSingleValue(NIL);
      return NIL;
    }
  }
  return evalForm(nextArg());
}

// A non-NIL value before the last form is returned as a single value; the last form passes on all
// its values.
static Node* primOr() {
  if (!moreArgs()) {
    setSingleValue(NIL);
    return NIL;
  }
  while (argCount > 1) {
    Node* value = evalForm(nextArg());
    if (value != NIL) {
      setSingleValue(value);
      return value;
    }
  }
  return evalForm(nextArg());
}

static Node* primCatch() {
  Node* tag = evalForm(nextArg());
  Protect p(tag);
  ContextFrame frame;
  FrameGuard guard(frame, ThrowTarget, tag);
  try {
    return evalArgsAsBody();
  } catch (Transfer& t) {
    if (!receive(t, frame)) throw;
    return jumpValue;
  }
}

static Node* primThrow() {
  Node* tag = evalForm(nextArg());
  Protect p(tag);
  throwTo(tag, takeExitValue());
}

// A transfer through the protected form is caught and its target, code and value are kept. The
// frame's scope closes before the cleanup forms run.
static Node* primUnwindProtect() {
  Node* form = nextArg();
  bool intercepted = false;
  ContextFrame* target = nullptr;
  int code = 0;
  Node* value = NIL;
  Protect p(value);
  {
    ContextFrame frame;
    FrameGuard guard(frame, UnwindProtect, NIL);
    try {
      evalForm(form);
    } catch (Transfer& t) {
      if (!receive(t, frame)) throw;
      intercepted = true;
      target = pendingTarget;
      code = pendingCode;
      value = jumpValue;
    }
  }
  // The protected form's values are saved around the cleanup forms and restored; a caught transfer
  // then resumes toward its original target.
  SavedValues saved;
  while (moreArgs()) evalForm(nextArg());
  Node* result = saved.restore();
  if (intercepted) jumpToFrame(target, code, value);
  return result;
}

// The print flag, T by default, becomes the frame's data. A normal value is returned in a
// one-element list, and a transfer received here gives NIL.
static Node* primErrset() {
  Node* form = nextArg();
  Node* printFlag = optionalArg(symT);
  noMoreArgs();
  ContextFrame frame;
  FrameGuard guard(frame, ErrsetTarget, printFlag);
  try {
    Node* value = evalForm(form);
    return cons(value, NIL);
  } catch (Transfer& t) {
    if (!receive(t, frame)) throw;
    return NIL;
  }
}

const PrimitiveRow primitiveRows[] = {
    {118, "COND", KIND_FSUBR | KIND_MV, primCond},
    {119, "CASE", KIND_FSUBR | KIND_MV, primCase},
    {120, "AND", KIND_FSUBR | KIND_MV, primAnd},
    {121, "OR", KIND_FSUBR | KIND_MV, primOr},
    {PRIM_IF, "IF", KIND_FSUBR | KIND_MV, primIf},
    {136, "CATCH", KIND_FSUBR | KIND_MV, primCatch},
    {137, "THROW", KIND_FSUBR, primThrow},
    {144, "ERRSET", KIND_FSUBR, primErrset},
    {228, "UNWIND-PROTECT", KIND_FSUBR | KIND_MV, primUnwindProtect},
    {PRIM_WHEN, "WHEN", KIND_FSUBR | KIND_MV, primWhen},
    {PRIM_UNLESS, "UNLESS", KIND_FSUBR | KIND_MV, primUnless},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
