// The printer's driver: budgets, lists and vectors, the measuring of printed
// length, and the printing primitives.
#include "io/printer.h"

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/printer_internal.h"
#include "io/streams.h"
#include "types/objects.h"

namespace koral {

// These are the live depth and length budgets. printList, printVector and printStructure consume
// them through DepthLevel, PrintScope saves and reloads them, and pprint.cpp reloads and adjusts
// them directly.
PrintBudgets printBudgets;

namespace {

// A variable's value becomes a budget only when it is a fixnum from 0 to NO_PRINT_LIMIT. Anything
// else, such as NIL, a negative number or a float, means no limit. For example, *PRINT-LEVEL* 3
// gives 3 and NIL gives NO_PRINT_LIMIT.
int budgetFrom(Node* variable) {
  Node* value = systemValue(variable);
  return fixnump(value) && value->fixnum >= 0 && value->fixnum <= NO_PRINT_LIMIT ? value->fixnum
                                                                                 : NO_PRINT_LIMIT;
}

void printList(Node* stream, Node* list, bool escape) {
  Protect p(list);
  DepthLevel level;
  // exhausted() is true only when the depth was already 0 on entry. In that case the whole list
  // becomes "#"; otherwise the DepthLevel lowers the depth by one until this call returns.
  if (level.exhausted()) {
    streamPutChar(stream, '#');
    return;
  }
  streamPutChar(stream, '(');
  // n is lowered once for each element that is followed by another cons. With *PRINT-LENGTH* 2, (a
  // b c) prints "(a b ... )", and with 0 it prints "(... )".
  for (int n = printBudgets.length;;) {
    if (n == 0) {
      streamPutString(stream, "... ");
      break;
    }
    countEvaluation();  // a circular list without *PRINT-LENGTH* never ends
    printValue(stream, car(list), escape);
    list = cdr(list);
    if (consp(list)) {
      streamPutChar(stream, ' ');
      --n;
      continue;
    }
    // A non-NIL atom in the final cdr is a dotted tail, printed as " . x" before the ")".
    if (list != NIL) {
      streamPutString(stream, " . ");
      printValue(stream, list, escape);
    }
    break;
  }
  streamPutChar(stream, ')');
}

void printVector(Node* stream, Node* vector, bool escape) {
  Protect p(vector);
  DepthLevel level;
  if (level.exhausted()) {
    streamPutChar(stream, '#');
    return;
  }
  streamPutString(stream, "#(");
  for (uint32_t i = 0; i < vector->size; ++i) {
    // The element index is compared with the length budget. With length 2, #(1 2 3) prints "#(1 2
    // ... )": the space after 2 comes from the separator on the previous pass.
    if (int(i) == printBudgets.length) {
      streamPutString(stream, "... ");
      break;
    }
    printValue(stream, slot(vector, i), escape);
    if (i + 1 < vector->size) streamPutChar(stream, ' ');
  }
  streamPutChar(stream, ')');
}

}  // namespace

void loadPrintBudgets() {
  printBudgets.depth = budgetFrom(sym::PRINT_LEVEL);
  printBudgets.length = budgetFrom(sym::PRINT_LENGTH);
}

// printValue dispatches on the node type and uses whatever budgets are in force. Callers from
// outside the printer go through printObject so that the budgets are loaded first.
void printValue(Node* stream, Node* object, bool escape) {
  switch (typeOfNode(object)) {
    case CONS:
      printList(stream, object, escape);
      break;
    case ARRAY:
      printVector(stream, object, escape);
      break;
    case SYMBOL:
      printSymbol(stream, object, escape);
      break;
    case OBJECT:
      // The object prints itself: its :PRIN1 method gets the stream.
      dispatch(object, slot(object, 0), sym::K_PRIN1, 1, &stream);
      break;
    case STRUCT:
      // A hash table is a STRUCT whose slot 0 is T_HASH_TABLE. It is sent to printAtom for a
      // #<Hash-table: ...> description rather than to the #S form.
      if (slot(object, 0) == sym::T_HASH_TABLE)
        printAtom(stream, object, escape);
      else
        printStructure(stream, object, escape);
      break;
    default:
      printAtom(stream, object, escape);
      break;
  }
}

void putText(Node* stream, const std::string& text) {
  // Masking with 255 passes each byte as 0..255 rather than as a negative char value.
  for (char c : text) streamPutChar(stream, c & 255);
}

void printObject(Node* stream, Node* object, bool escape) {
  Protect p(stream, object);
  PrintScope scope;
  printValue(stream, object, escape);
}

// The object is printed into a fresh unnamed stream with the same escaping. The result counts the
// cells of the list held in that stream's car, so nothing reaches any real stream.
long flatSize(Node* object, bool escape) {
  Node* stream = NIL;
  Protect p(object, stream);
  stream = makeUnnamedStream();
  printObject(stream, object, escape);
  long n = 0;
  for (Node* c = car(stream); consp(c); c = cdr(c)) ++n;
  return n;
}

void printLine(Node* stream, Node* object) {
  Protect p(stream);
  printObject(stream, object, true);
  streamPutChar(stream, '\n');
}

void printTextTo(Node* stream, const char* text) {
  // A copy: the text may be the body of a Lisp string, which a collection
  // triggered by the writing could move.
  Protect p(stream);
  putText(stream, std::string(text));
}

// With no argument left, the stream comes from streamDesignator of NIL. Otherwise the next
// argument must designate a stream.
Node* outputStreamArg() { return moreArgs() ? nextStreamArg(true) : streamDesignator(NIL, true); }

namespace {

// PRIN1, PRINC and PRINT: object [stream] -> object.
Node* printPrimitive(bool escape, bool newline) {
  Node* object = nextArg();
  Node* stream = outputStreamArg();
  noMoreArgs();
  printObject(stream, object, escape);
  if (newline) streamPutChar(stream, '\n');
  return object;
}

Node* flatPrimitive(bool escape) {
  Node* object = nextArg();
  noMoreArgs();
  // The measured width is narrowed to int32_t to make the fixnum result.
  return makeFixnum(int32_t(flatSize(object, escape)));
}

}  // namespace

static Node* primPrin1() { return printPrimitive(true, false); }

static Node* primPrinc() { return printPrimitive(false, false); }

static Node* primPrint() { return printPrimitive(true, true); }

static Node* primTerpri() {
  Node* stream = outputStreamArg();
  noMoreArgs();
  streamPutChar(stream, '\n');
  return NIL;
}

static Node* primFreshLine() {
  Node* stream = outputStreamArg();
  noMoreArgs();
  // FRESH-LINE returns T exactly when freshLine reports true, and NIL otherwise.
  return freshLine(stream) ? symT : NIL;
}

static Node* primFlatsize() { return flatPrimitive(true); }

static Node* primFlatc() { return flatPrimitive(false); }

const PrimitiveRow primitiveRows[] = {
    {193, "PRINT", KIND_SUBR, primPrint},          {194, "PRIN1", KIND_SUBR, primPrin1},
    {195, "PRINC", KIND_SUBR, primPrinc},          {196, "TERPRI", KIND_SUBR, primTerpri},
    {197, "FLATSIZE", KIND_SUBR, primFlatsize},    {198, "FLATC", KIND_SUBR, primFlatc},
    {340, "FRESH-LINE", KIND_SUBR, primFreshLine},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
