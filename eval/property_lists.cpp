// Property lists of symbols and plain lists: GET, GETF, PUTPROP, REMPROP.
#include "eval/property_lists.h"

#include "eval/args.h"
#include "eval/primitives.h"
#include "types/lists.h"

namespace koral {

// The cdr cell is returned rather than the value, so callers read car and can overwrite it in
// place. For (A 1 B 2) and B the result is the cell (2); an odd trailing element is never matched.
Node* findProperty(Node* plist, Node* property) {
  CycleCount steps;
  for (; consp(plist) && consp(plist->cdr); plist = plist->cdr->cdr) {
    if (plist->car == property) return plist->cdr;
    steps.step();
  }
  return NIL;
}

// The symbol and the property are protected across the two conses. For a plist of (A 1), putting B
// with value 2 gives (B 2 A 1).
void putProperty(Node* symbol, Node* value, Node* property) {
  Node* cell = findProperty(symPlist(symbol), property);
  if (cell != NIL) {
    setCar(cell, value);
    return;
  }
  Protect p(symbol, property);
  Node* tail = cons(value, symPlist(symbol));
  tail = cons(property, tail);
  setSymPlist(symbol, tail);
}

// The default is returned only when the property is absent; a property whose value is NIL returns
// NIL.
static Node* primGet() {
  Node* symbol = nextSymbolArg();
  Node* property = nextArg();
  Node* deflt = optionalArg(NIL);
  noMoreArgs();
  Node* cell = findProperty(symPlist(symbol), property);
  return cell != NIL ? cell->car : deflt;
}

static Node* primGetf() {
  Node* plist = nextListArg();
  Node* property = nextArg();
  Node* deflt = optionalArg(NIL);
  noMoreArgs();
  Node* cell = findProperty(plist, property);
  return cell != NIL ? cell->car : deflt;
}

// The value comes before the property in the arguments, and the value is returned.
static Node* primPutprop() {
  Node* symbol = nextSymbolArg();
  Node* value = nextArg();
  Node* property = nextArg();
  noMoreArgs();
  putProperty(symbol, value, property);
  return value;
}

static Node* primRemprop() {
  Node* symbol = nextSymbolArg();
  Node* property = nextArg();
  noMoreArgs();
  // If a match is found, previous is the value cell of the pair before it, so setCdr skips the
  // matched pair. If there is no previous pair, the plist itself starts after the matched pair.
  // Only the first match is removed, and NIL is returned either way.
  Node* previous = nullptr;  // the value cell before the current pair
  CycleCount steps;
  for (Node* pair = symPlist(symbol); consp(pair) && consp(pair->cdr);
       previous = pair->cdr, pair = pair->cdr->cdr) {
    if (pair->car != property) {
      steps.step();
      continue;
    }
    if (previous)
      setCdr(previous, pair->cdr->cdr);
    else
      setSymPlist(symbol, pair->cdr->cdr);
    break;
  }
  return NIL;
}

const PrimitiveRow primitiveRows[] = {
    {37, "GET", KIND_SUBR, primGet},
    {38, "GETF", KIND_SUBR, primGetf},
    {39, "PUTPROP", KIND_SUBR, primPutprop},
    {40, "REMPROP", KIND_SUBR, primRemprop},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
