// TRACE and UNTRACE: maintaining the list of traced function names in
// *TRACELIST*.
#include "eval/args.h"
#include "eval/equality.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "types/lists.h"

namespace koral {

namespace {

// Unlinks the first occurrence of the symbol from *TRACELIST*.
void removeTraced(Node* symbol) {
  Node* list = systemValue(sym::TRACELIST);
  if (!consp(list)) return;
  // When the symbol is first, *TRACELIST* itself is set to the rest. Otherwise the predecessor's
  // cdr is changed in place, which alters a list that other code may share. Only the first
  // occurrence is removed, and TRACE never adds a symbol twice.
  if (list->car == symbol) {
    setSymValue(sym::TRACELIST, list->cdr);
    return;
  }
  CycleCount steps;
  for (Node* previous = list; consp(previous->cdr); previous = previous->cdr) {
    steps.step();
    if (previous->cdr->car == symbol) {
      previous->cdr = previous->cdr->cdr;
      return;
    }
  }
}

}  // namespace

static Node* primTrace() {
  while (moreArgs()) {
    Node* symbol = nextSymbolArg();
    Node* list = systemValue(sym::TRACELIST);
    // New symbols go at the front; memq skips one already present. With *TRACELIST* = (A), (TRACE
    // B A) gives (B A).
    if (!memq(symbol, list)) setSymValue(sym::TRACELIST, cons(symbol, list));
  }
  return systemValue(sym::TRACELIST);
}

static Node* primUntrace() {
  // With no arguments, every function is untraced. With arguments, each named symbol is removed,
  // and the remaining list is returned.
  if (!moreArgs()) setSymValue(sym::TRACELIST, NIL);
  while (moreArgs()) removeTraced(nextSymbolArg());
  return systemValue(sym::TRACELIST);
}

const PrimitiveRow primitiveRows[] = {
    {306, "TRACE", KIND_FSUBR, primTrace},
    {307, "UNTRACE", KIND_FSUBR, primUntrace},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
