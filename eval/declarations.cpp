// Declarations of variables: DEFCONSTANT, DEFPARAMETER, DEFVAR, MARK-AS-SPECIAL,
// MAKUNBOUND, FMAKUNBOUND, and the SPECIALP and CONSTANTP tests.
#include "eval/declarations.h"

#include "eval/args.h"
#include "eval/equality.h"
#include "eval/evaluator.h"
#include "eval/symbols.h"
#include "io/printer.h"
#include "io/streams.h"

namespace koral {

namespace {

constexpr uint8_t CONSTANT_FLAGS = SYM_SPECIAL | SYM_CONSTANT;

void refuseConstant(Node* symbol) {
  if (isConstant(symbol)) signalError("can't assign/bind to constant", symbol);
}

void warnConstantRedefinition(Node* symbol) {
  Node* out = errorOutput();
  Protect p(symbol, out);
  streamPutString(out, "WARNING-- redefinition of constant ");
  printLine(out, symbol);
}

// The optional documentation string that ends a definition is ignored.
void skipDocumentation() {
  optionalArg(NIL);
  noMoreArgs();
}

}  // namespace

void defineConstant(Node* symbol, Node* value) {
  setSymValue(symbol, value);
  symbol->symbolFlags = CONSTANT_FLAGS;
}

Node* primDefconstant() {
  Node* symbol = nextSymbolArg();
  Node* form = nextArg();
  skipDocumentation();
  Node* value = evalForm(form);
  Protect p(value);
  if (symbol == NIL) signalError("can't redefine NIL");
  if (isSpecial(symbol) && !isConstant(symbol))
    signalError("can't make special variable into a constant", symbol);
  if (isConstant(symbol) && !eqlNodes(symValue(symbol), value)) warnConstantRedefinition(symbol);
  defineConstant(symbol, value);
  return symbol;
}

Node* primDefparameter() {
  Node* symbol = nextSymbolArg();
  Node* form = nextArg();
  skipDocumentation();
  refuseConstant(symbol);
  setSymValue(symbol, evalForm(form));
  symbol->symbolFlags = SYM_SPECIAL;
  return symbol;
}

Node* primDefvar() {
  Node* symbol = nextSymbolArg();
  Node* form = optionalArg(NIL);
  skipDocumentation();
  refuseConstant(symbol);
  if (symValue(symbol) == unboundMarker) setSymValue(symbol, evalForm(form));
  symbol->symbolFlags = SYM_SPECIAL;
  return symbol;
}

Node* primMarkAsSpecial() {
  Node* symbol = nextSymbolArg();
  Node* constant = optionalArg(NIL);
  noMoreArgs();
  symbol->symbolFlags = constant != NIL ? CONSTANT_FLAGS : SYM_SPECIAL;
  return NIL;
}

Node* primMakunbound() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  if (isConstant(symbol)) signalError("can't unbind constant", symbol);
  setSymValue(symbol, unboundMarker);
  symbol->symbolFlags = 0;
  return symbol;
}

Node* primFmakunbound() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  setSymFunction(symbol, unboundMarker);
  return symbol;
}

Node* primSpecialp() {
  Node* x = nextArg();
  noMoreArgs();
  return symbolp(x) && isSpecial(x) ? symT : NIL;
}

Node* primConstantp() {
  Node* x = nextArg();
  noMoreArgs();
  bool constant;
  if (consp(x))
    constant = x->car == sym::QUOTE;
  else if (symbolp(x))
    constant = x == NIL || isConstant(x);
  else
    constant = true;
  return constant ? symT : NIL;
}

}  // namespace koral
