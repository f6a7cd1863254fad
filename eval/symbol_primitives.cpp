// Making symbols and reading their slots: SET, GENSYM, MAKE-SYMBOL, INTERN,
// SYMBOL-NAME, SYMBOL-VALUE, SYMBOL-FUNCTION, SYMBOL-PLIST.
#include <cstdio>
#include <cstring>

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "io/packages.h"

namespace koral {

namespace {

// GENSYM's state lives outside the heap, so images do not carry it.
constexpr size_t GENSYM_PREFIX_LIMIT = 100;
// The buffer has room for GENSYM_PREFIX_LIMIT characters plus the terminator.
char gensymPrefix[GENSYM_PREFIX_LIMIT + 1] = "G";
// This holds the suffix of the next generated name and goes up by one on every GENSYM call.
long gensymCounter = 1;

void setGensymPrefix(const Node* name) {
  // Longer names are cut to their first GENSYM_PREFIX_LIMIT characters; a 150-character string
  // keeps its first 100.
  size_t n = name->size < GENSYM_PREFIX_LIMIT ? name->size : GENSYM_PREFIX_LIMIT;
  memcpy(gensymPrefix, stringText(name), n);
  gensymPrefix[n] = 0;
}

// The name of a new symbol: a STRING of fewer than 100 printing characters.
Node* nextSymbolNameArg() {
  Node* name = nextStringArg();
  if (name->size >= 100) signalError("too long", name);
  for (uint32_t i = 0; i < name->size; i++) {
    // Because of the signed cast, bytes from 128 to 255 count as negative and are rejected along
    // with control characters.
    if (static_cast<signed char>(stringChar(name, i)) < 32)
      signalError("non-printing characters", name);
  }
  return name;
}

}  // namespace

static Node* primSet() {
  Node* symbol = nextSymbolArg();
  Node* value = nextArg();
  noMoreArgs();
  if (isConstant(symbol)) signalError("can't assign/bind to constant", symbol);
  setSymValue(symbol, value);
  return value;
}

// The optional argument is checked before it is taken. A fixnum sets the counter, while a string
// or a non-NIL symbol's name sets the prefix; either setting persists for later calls. For
// example, (GENSYM "X") with the counter at 5 returns X5 and leaves 6.
static Node* primGensym() {
  if (moreArgs()) {
    Node* arg = peekArg();
    if (fixnump(arg))
      gensymCounter = arg->fixnum;
    else if (stringp(arg))
      setGensymPrefix(arg);
    else if (symbolp(arg) && arg != NIL)
      setGensymPrefix(symName(arg));
    else
      badArgument(arg);
    nextArg();
    noMoreArgs();
  }
  // The 24 extra bytes cover the sign and digits of any long plus the terminator.
  char name[GENSYM_PREFIX_LIMIT + 24];
  std::snprintf(name, sizeof name, "%s%ld", gensymPrefix, gensymCounter++);
  return makeSymbol(name);
}

static Node* primMakeSymbol() {
  Node* name = nextSymbolNameArg();
  noMoreArgs();
  return makeSymbol(stringText(name));
}

// Two values are returned: the symbol and a keyword for its status. The status is looked up after
// interning, so it describes how the symbol is accessible now.
static Node* primIntern() {
  Node* name = nextSymbolNameArg();
  Node* package = packageArg(optionalArg(currentPackage()));
  noMoreArgs();
  Protect p(package);
  Node* symbol = internSymbol(stringText(name), package);
  // Interning may have moved the name's characters: read them again.
  Node* found;
  SymbolStatus status = findSymbol(stringText(name), package, found);
  // The value count and array carry both values, which the row's KIND_MV flag announces.
  valueCount = 2;
  valueArray[0] = symbol;
  valueArray[1] = statusKeyword(status);
  return symbol;
}

static Node* primSymbolName() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  return symName(symbol);
}

static Node* primSymbolValue() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  // Each continued error checks the value again, so this returns only once the symbol is bound.
  while (symValue(symbol) == unboundMarker)
    signalContinuableError("try evaluating symbol again", "unbound variable", symbol);
  return symValue(symbol);
}

static Node* primSymbolFunction() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  while (symFunction(symbol) == unboundMarker)
    signalContinuableError("try evaluating symbol again", "unbound function", symbol);
  return symFunction(symbol);
}

static Node* primSymbolPlist() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  // The live property list is returned, not a copy.
  return symPlist(symbol);
}

const PrimitiveRow primitiveRows[] = {
    {26, "SET", KIND_SUBR, primSet},
    {31, "GENSYM", KIND_SUBR, primGensym},
    {32, "MAKE-SYMBOL", KIND_SUBR, primMakeSymbol},
    {33, "INTERN", KIND_SUBR | KIND_MV, primIntern},
    {34, "SYMBOL-NAME", KIND_SUBR, primSymbolName},
    {35, "SYMBOL-VALUE", KIND_SUBR, primSymbolValue},
    {36, "SYMBOL-PLIST", KIND_SUBR, primSymbolPlist},
    {260, "SYMBOL-FUNCTION", KIND_SUBR, primSymbolFunction},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
