// Printing a structure: by the print function of its type, or as
// #S(TYPE SLOT VALUE ...) with the slot names of the type's slot list.
#include "eval/evaluator.h"
#include "eval/property_lists.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/printer_internal.h"
#include "io/streams.h"

namespace koral {

namespace {

Node* typeProperty(Node* type, Node* property) {
  if (!symbolp(type)) return NIL;
  Node* cell = findProperty(symPlist(type), property);
  return cell == NIL ? NIL : cell->car;
}

// Calls the print function with the structure, the stream and the depth
// budget left. A symbol names the function (local functions first).
void callPrintFunction(Node* function, Node* structure, Node* stream) {
  Protect p(function, structure, stream);
  if (symbolp(function)) function = symbolFunction(function);
  Node** frame = beginFrame(function);
  pushArg(structure);
  pushArg(stream);
  pushArg(makeFixnum(printBudgets.depth));
  applyFrame(finishFrame(frame));
}

}  // namespace

void printStructure(Node* stream, Node* structure, bool escape) {
  Node* type = slot(structure, 0);
  Node* function = typeProperty(type, sym::STRUCT_PRINT_FUNCTION);
  if (function != NIL) return callPrintFunction(function, structure, stream);
  Node* slots = typeProperty(type, sym::STRUCT_SLOTS);
  Protect p(stream, structure, slots);
  // A level of nesting like a list's, so that *PRINT-LEVEL* also ends the
  // printing of a structure that contains itself.
  DepthLevel level;
  if (level.exhausted()) {
    streamPutChar(stream, '#');
    return;
  }
  streamPutString(stream, "#S(");
  printValue(stream, type, escape);
  for (uint32_t i = 1; i < structure->size && consp(slots); ++i, slots = slots->cdr) {
    Node* entry = slots->car;
    if (!consp(entry)) continue;
    streamPutChar(stream, ' ');
    printValue(stream, entry->car, escape);
    streamPutChar(stream, ' ');
    printValue(stream, slot(structure, i), escape);
  }
  streamPutChar(stream, ')');
}

}  // namespace koral
