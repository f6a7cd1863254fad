// Declarations of variables: DEFCONSTANT, DEFPARAMETER, DEFVAR, MARK-AS-SPECIAL,
// MAKUNBOUND, FMAKUNBOUND, and the SPECIALP and CONSTANTP tests.
#include "eval/declarations.h"

#include "eval/args.h"
#include "eval/equality.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "io/printer.h"
#include "io/streams.h"

namespace koral {

namespace {

// A constant carries both bits, so isSpecial is true for it as well; DEFCONSTANT below uses the
// pair to tell a plain special variable from a constant.
constexpr uint8_t CONSTANT_FLAGS = SYM_SPECIAL | SYM_CONSTANT;

// DEFPARAMETER and DEFVAR use this check, and it gives the same message setSymbolValue gives for
// an assignment.
void refuseConstant(Node* symbol) {
  if (isConstant(symbol)) signalError("can't assign/bind to constant", symbol);
}

// This only warns: DEFCONSTANT goes on to store the new value. The symbol and stream are protected
// because writing can allocate.
void warnConstantRedefinition(Node* symbol) {
  Node* out = errorOutput();
  Protect p(symbol, out);
  streamPutString(out, "WARNING-- redefinition of constant ");
  printLine(out, symbol);
}

// The optional documentation string that ends a definition is ignored.
void skipDocumentation() {
  // This takes at most one more argument, so any argument after the documentation string makes
  // noMoreArgs signal.
  optionalArg(NIL);
  noMoreArgs();
}

}  // namespace

void defineConstant(Node* symbol, Node* value) {
  // The flags are assigned outright, which clears any other flag bits the symbol had.
  setSymValue(symbol, value);
  symbol->symbolFlags = CONSTANT_FLAGS;
}

// As an FSUBR, DEFCONSTANT gets its forms unevaluated. The value form is evaluated only after
// every argument is taken, and the value stays protected across the error and warning paths.
// Example: after (defconstant x 1), (defconstant x 1) passes silently, while (defconstant x 2)
// warns and stores 2.
static Node* primDefconstant() {
  Node* symbol = nextSymbolArg();
  Node* form = nextArg();
  skipDocumentation();
  Node* value = evalForm(form);
  Protect p(value);
  // This check runs after evaluation, so the value form runs even when the target is NIL.
  if (symbol == NIL) signalError("can't redefine NIL");
  if (isSpecial(symbol) && !isConstant(symbol))
    signalError("can't make special variable into a constant", symbol);
  if (isConstant(symbol) && !eqlNodes(symValue(symbol), value)) warnConstantRedefinition(symbol);
  defineConstant(symbol, value);
  return symbol;
}

static Node* primDefparameter() {
  Node* symbol = nextSymbolArg();
  Node* form = nextArg();
  skipDocumentation();
  refuseConstant(symbol);
  // Unlike DEFVAR, this evaluates and stores every time, replacing any existing global value.
  setSymValue(symbol, evalForm(form));
  symbol->symbolFlags = SYM_SPECIAL;
  return symbol;
}

static Node* primDefvar() {
  Node* symbol = nextSymbolArg();
  Node* form = optionalArg(NIL);
  skipDocumentation();
  refuseConstant(symbol);
  // Only an unbound symbol gets a value. With no form given, the form is NIL and the value becomes
  // NIL. The special flag is set either way.
  if (symValue(symbol) == unboundMarker) setSymValue(symbol, evalForm(form));
  symbol->symbolFlags = SYM_SPECIAL;
  return symbol;
}

static Node* primMarkAsSpecial() {
  Node* symbol = nextSymbolArg();
  Node* constant = optionalArg(NIL);
  noMoreArgs();
  // Any non-NIL second argument makes the symbol a constant, without the checks DEFCONSTANT makes.
  symbol->symbolFlags = constant != NIL ? CONSTANT_FLAGS : SYM_SPECIAL;
  return NIL;
}

static Node* primMakunbound() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  if (isConstant(symbol)) signalError("can't unbind constant", symbol);
  setSymValue(symbol, unboundMarker);
  // Clearing all flags also ends the symbol's special status, so a later binding of it is lexical.
  symbol->symbolFlags = 0;
  return symbol;
}

static Node* primFmakunbound() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  // The function cell becomes unboundMarker, so a later call through symbolFunction signals
  // "unbound function".
  setSymFunction(symbol, unboundMarker);
  return symbol;
}

static Node* primSpecialp() {
  Node* x = nextArg();
  noMoreArgs();
  // Any non-symbol answers NIL.
  return symbolp(x) && isSpecial(x) ? symT : NIL;
}

static Node* primConstantp() {
  Node* x = nextArg();
  noMoreArgs();
  bool constant;
  // A QUOTE form, NIL, a constant symbol and any other atom, such as a number or a string, count
  // as constant. Any other list or symbol does not. For example, (constantp 5) gives T, and
  // (constantp '(+ 1 2)) gives NIL.
  if (consp(x))
    constant = x->car == sym::QUOTE;
  else if (symbolp(x))
    constant = x == NIL || isConstant(x);
  else
    constant = true;
  return constant ? symT : NIL;
}

const PrimitiveRow primitiveRows[] = {
    {388, "DEFCONSTANT", KIND_FSUBR, primDefconstant},
    {389, "CONSTANTP", KIND_SUBR, primConstantp},
    {390, "DEFPARAMETER", KIND_FSUBR, primDefparameter},
    {391, "DEFVAR", KIND_FSUBR, primDefvar},
    {392, "MAKUNBOUND", KIND_SUBR, primMakunbound},
    {393, "FMAKUNBOUND", KIND_SUBR, primFmakunbound},
    {394, "SPECIALP", KIND_SUBR, primSpecialp},
    {395, "MARK-AS-SPECIAL", KIND_SUBR, primMarkAsSpecial},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
