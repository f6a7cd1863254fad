// Closures: parsing lambda lists, binding arguments, applying.
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/stacks.h"
#include "eval/symbols.h"

namespace koral {

namespace {

// Never returns; every malformed lambda list ends here.
[[noreturn]] void badLambdaList() { signalError("bad formal argument list"); }

bool isLambdaKeyword(Node* x) {
  return x == sym::AMP_OPTIONAL || x == sym::AMP_REST || x == sym::AMP_KEY || x == sym::AMP_AUX ||
         x == sym::AMP_ALLOW_OTHER_KEYS;
}

// Both return NIL when the list is too short, so third of (a b) is NIL. The list itself must be a
// cons.
Node* second(Node* list) { return consp(list->cdr) ? list->cdr->car : NIL; }
Node* third(Node* list) { return consp(list->cdr) ? second(list->cdr) : NIL; }

// Appends an entry to the list in a closure slot (the closure keeps it rooted).
void appendToSlot(Node* closure, int which, Node*& tail, Node* entry) {
  // The first entry installs its cell in the slot, so the list is rooted through the closure.
  // Later entries are linked through tail, which keeps source order with no rescan.
  Node* cell = cons(entry, NIL);
  if (tail == NIL)
    setSlot(closure, which, cell);
  else
    tail->cdr = cell;
  tail = cell;
}

// Rejects non-symbols and also the lambda keywords, so &rest cannot be used as a variable.
Node* requireSymbol(Node* x) {
  if (!symbolp(x) || isLambdaKeyword(x)) badLambdaList();
  return x;
}

// (symbol [default [supplied-p]]) or symbol, as (symbol default supplied-p).
Node* optionalEntry(Node* parameter) {
  // A bare x becomes (x NIL NIL), and (x 5 xp) stays (x 5 xp). NIL counts as a symbol, so an
  // absent supplied-p passes the check.
  if (!consp(parameter)) return list3(requireSymbol(parameter), NIL, NIL);
  Node* supplied = third(parameter);
  if (!symbolp(supplied)) badLambdaList();
  return list3(requireSymbol(parameter->car), second(parameter), supplied);
}

Node* keywordFor(Node* variable) {
  return internExternal(symbolNameText(variable), keywordPackage);
}

// var, (var [default [supplied-p]]) or ((keyword var) [default [supplied-p]]).
Node* keyEntry(Node* parameter) {
  // With a plain variable FOO, the keyword is :FOO interned in the keyword package. The ((key var)
  // ...) form needs a symbol that is already in the keyword package.
  Node* head = consp(parameter) ? parameter->car : parameter;
  Node* keyword;
  Node* variable;
  if (consp(head)) {
    keyword = head->car;
    if (!symbolp(keyword) || symPackage(keyword) != keywordPackage) badLambdaList();
    variable = requireSymbol(second(head));
  } else {
    variable = requireSymbol(head);
    keyword = keywordFor(variable);
  }
  // Keeps the keyword rooted while list4 allocates.
  Protect p(keyword);
  Node* dflt = consp(parameter) ? second(parameter) : NIL;
  Node* supplied = consp(parameter) ? third(parameter) : NIL;
  if (!symbolp(supplied)) badLambdaList();
  // Each entry is (keyword variable default supplied-p), the layout bindKeys reads.
  return list4(keyword, variable, dflt, supplied);
}

Node* auxEntry(Node* parameter) {
  // Builds (var default): x gives (x NIL), and (x 3) gives (x 3).
  Node* tail = cons(consp(parameter) ? second(parameter) : NIL, NIL);
  Node* variable = requireSymbol(consp(parameter) ? parameter->car : parameter);
  return cons(variable, tail);
}

// The order is what the parser's >= comparisons rely on. A section keyword is refused once the
// state has reached its own section or passed it.
enum ListState { REQUIRED, OPTIONAL, REST, AFTER_REST, KEYS, ALLOW, AUX };

// &key with no key parameters leaves CL_KEYS NIL, so the lambda list is scanned as well. Such a
// closure still parses keyword arguments.
bool hasKeySection(Node* closure) {
  if (slot(closure, CL_KEYS) != NIL) return true;
  for (Node* x = slot(closure, CL_LAMBDA_LIST); consp(x); x = x->cdr)
    if (x->car == sym::AMP_KEY) return true;
  return false;
}

// Binds the keyword part: pairs args[i..n). Returns nothing; errors on odd
// counts and on unmatched keywords that are not allowed.
void bindKeys(Node* entries, int i, int n, Node** args) {
  // The arguments from position i must come in keyword/value pairs, so an odd number is an error.
  if ((n - i) % 2 != 0) signalError("keyword value missing");
  // The marker that makeLambdaClosure puts at the head of CL_KEYS turns off the check for
  // unmatched keywords.
  bool allowOthers = consp(entries) && entries->car == sym::AMP_ALLOW_OTHER_KEYS;
  if (allowOthers) entries = entries->cdr;
  int pairs = (n - i) / 2;
  // There is one matched flag for each keyword/value pair in the call.
  bool matched[ARG_STACK_SIZE / 2] = {};
  for (; consp(entries); entries = entries->cdr) {
    Node* entry = entries->car;
    Node* keyword = entry->car;
    Node* variable = second(entry);
    Node* supplied = entry->cdr->cdr->cdr->car;
    int found = -1;
    // The first occurrence supplies the value, and later duplicates are only marked as matched.
    // With (f :a 1 :a 2), a is 1 and no error is raised.
    for (int k = 0; k < pairs; k++) {
      if (args[i + 2 * k] != keyword) continue;
      if (found < 0) found = k;
      matched[k] = true;
    }
    if (found >= 0) {
      bindVariable(variable, args[i + 2 * found + 1]);
      if (supplied != NIL) bindVariable(supplied, symT);
    } else {
      // The default form is evaluated only when the keyword is absent, after every earlier
      // parameter has been bound.
      bindVariable(variable, evalForm(third(entry)));
      if (supplied != NIL) bindVariable(supplied, NIL);
    }
  }
  if (allowOthers) return;
  bool unmatched = false;
  bool othersAllowed = false;
  for (int k = 0; k < pairs; k++) {
    if (!matched[k]) unmatched = true;
    // A call that passes :ALLOW-OTHER-KEYS with a non-NIL value allows unmatched keywords in that
    // call only.
    if (args[i + 2 * k] == sym::K_ALLOW_OTHER_KEYS && args[i + 2 * k + 1] != NIL)
      othersAllowed = true;
  }
  if (unmatched && !othersAllowed) tooManyArguments();
}

}  // namespace

Node* makeLambdaClosure(Node* name, Node* kind, Node* lambdaList, Node* body, Node* env,
                        Node* fenv) {
  // Everything below allocates, so the arguments and the new closure are protected.
  Protect p(name, lambdaList, body, env, fenv);
  Node* closure = makeClosure(name, kind, env, fenv);
  Node* requiredTail = NIL;
  Node* optionalTail = NIL;
  Node* keyTail = NIL;
  Node* auxTail = NIL;
  Protect q(closure);
  setSlot(closure, CL_BODY, body);
  setSlot(closure, CL_LAMBDA_LIST, lambdaList);
  ListState state = REQUIRED;
  bool allowOthers = false;
  Node* x = lambdaList;
  for (; consp(x); x = x->cdr) {
    Node* e = x->car;
    if (e == sym::AMP_OPTIONAL) {
      if (state >= OPTIONAL) badLambdaList();
      state = OPTIONAL;
    } else if (e == sym::AMP_REST) {
      if (state >= REST) badLambdaList();
      state = REST;
    } else if (e == sym::AMP_KEY) {
      // state == REST means &rest has no variable yet. &key is still accepted after the rest
      // variable, because AFTER_REST sorts before KEYS.
      if (state >= KEYS || state == REST) badLambdaList();
      state = KEYS;
    } else if (e == sym::AMP_ALLOW_OTHER_KEYS) {
      // After this, a plain parameter falls to the default case and fails. Only &aux may follow.
      if (state > KEYS || state == REST) badLambdaList();
      allowOthers = true;
      state = ALLOW;
    } else if (e == sym::AMP_AUX) {
      if (state >= AUX || state == REST) badLambdaList();
      state = AUX;
    } else {
      switch (state) {
        case REQUIRED:
          appendToSlot(closure, CL_REQUIRED, requiredTail, requireSymbol(e));
          break;
        case OPTIONAL:
          appendToSlot(closure, CL_OPTIONAL, optionalTail, optionalEntry(e));
          break;
        case REST:
          setSlot(closure, CL_REST, requireSymbol(e));
          state = AFTER_REST;
          break;
        case KEYS:
          appendToSlot(closure, CL_KEYS, keyTail, keyEntry(e));
          break;
        case AUX:
          appendToSlot(closure, CL_AUX, auxTail, auxEntry(e));
          break;
        default:
          badLambdaList();
      }
    }
  }
  // A dotted tail, as in (a . b), leaves x non-NIL. A trailing &rest with no variable leaves the
  // state at REST.
  if (x != NIL || state == REST) badLambdaList();
  // The marker is prepended after all key entries have been added, so it sits at the head where
  // bindKeys looks.
  if (allowOthers)
    setSlot(closure, CL_KEYS, cons(sym::AMP_ALLOW_OTHER_KEYS, slot(closure, CL_KEYS)));
  return closure;
}

// Binds in this order: required, optional, rest, keys, aux. i counts the positional arguments
// consumed. The rest list and the key pairs both start at i, so with &rest and &key the same
// arguments feed both. For example, (a &optional (b 2) &rest r) called with 1 gives a=1, b=2 and
// r=NIL.
void bindParameters(Node* closure, int n, Node** args) {
  int i = 0;
  for (Node* r = slot(closure, CL_REQUIRED); consp(r); r = r->cdr) {
    if (i >= n) tooFewArguments();
    bindVariable(r->car, args[i++]);
  }
  for (Node* o = slot(closure, CL_OPTIONAL); consp(o); o = o->cdr) {
    Node* entry = o->car;
    Node* supplied = third(entry);
    if (i < n) {
      bindVariable(entry->car, args[i++]);
      if (supplied != NIL) bindVariable(supplied, symT);
    } else {
      bindVariable(entry->car, evalForm(second(entry)));
      if (supplied != NIL) bindVariable(supplied, NIL);
    }
  }
  Node* restVariable = slot(closure, CL_REST);
  if (restVariable != NIL) {
    Node* rest = NIL;
    Protect p(rest);
    // Builds the list from the back, so it keeps argument order with one cons per argument.
    for (int k = n - 1; k >= i; k--) rest = cons(args[k], rest);
    bindVariable(restVariable, rest);
  }
  bool keys = hasKeySection(closure);
  if (keys) bindKeys(slot(closure, CL_KEYS), i, n, args);
  for (Node* a = slot(closure, CL_AUX); consp(a); a = a->cdr)
    bindVariable(a->car->car, evalForm(second(a->car)));
  // Surplus arguments are an error only when there is no &rest and no &key section.
  if (restVariable == NIL && !keys && i < n) tooManyArguments();
}

// Runs the body in a fresh variable frame on top of the captured environment, with the closure's
// own function environment. The saved environments and dynamic bindings are restored before the
// result is returned.
Node* applyClosure(Node* closure, int n, Node** args, Node* methodFrame) {
  Node* savedVariables = variableEnvironment;
  Node* savedFunctions = functionEnvironment;
  Node* savedDynamics = dynamicBindings;
  Protect p(closure, savedVariables, savedFunctions, savedDynamics);
  Node* captured = slot(closure, CL_ENV);
  // A method frame goes between the new frame and the captured environment.
  if (methodFrame != NIL) captured = cons(methodFrame, captured);
  variableEnvironment = cons(NIL, captured);
  functionEnvironment = slot(closure, CL_FENV);
  bindParameters(closure, n, args);
  Node* name = slot(closure, CL_NAME);
  Node* result;
  if (name == NIL) {
    result = evalBody(slot(closure, CL_BODY));
  } else {
    ContextFrame frame;
    FrameGuard guard(frame, ReturnTarget, name);
    Node* marker = makeFrameMarker(frame, name);
    // Putting the marker in the new frame lets a return from this named closure find its frame.
    variableEnvironment->car = cons(marker, variableEnvironment->car);
    try {
      result = evalBody(slot(closure, CL_BODY));
    } catch (Transfer& t) {
      // receive is false for transfers aimed at other frames, and those are rethrown unchanged.
      if (!receive(t, frame)) throw;
      result = jumpValue;
    }
  }
  variableEnvironment = savedVariables;
  functionEnvironment = savedFunctions;
  // Undoes every dynamic binding made since entry, including those made while binding parameters.
  unwindBindings(savedDynamics);
  return result;
}

}  // namespace koral
