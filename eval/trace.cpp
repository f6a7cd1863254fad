// Trace output. *TRACELIST* is bound to NIL while printing, so the printing
// itself is not traced.
#include "eval/trace.h"

#include "eval/evaluator.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/printer.h"
#include "io/streams.h"

namespace koral {

int traceDepth = 0;

namespace {

void indent(Node* out) {
  for (int i = 0; i < traceDepth; i++) streamPutChar(out, ' ');
}

void writeNamed(Node* out, const char* before, Node* name, const char* after) {
  streamPutString(out, before);
  streamPutString(out, symbolNameText(name));
  streamPutString(out, after);
}

// Writes objects with escapes, separated by single blanks.
template <typename Items>
void writeSeparated(Node* out, int n, const Items& items) {
  for (int i = 0; i < n; i++) {
    if (i > 0) streamPutChar(out, ' ');
    printObject(out, items[i], true);
  }
}

}  // namespace

void traceEntry(Node* name, int n, Node** args) {
  Node* mark = dynamicBindings;
  Protect p(name, mark);
  bindSpecial(sym::TRACELIST, NIL);
  Node* out = traceOutput();
  Protect q(out);
  indent(out);
  writeNamed(out, "Entering: ", name, ", Argument list: (");
  writeSeparated(out, n, args);
  streamPutString(out, ")\n");
  traceDepth++;
  unwindBindings(mark);
}

void traceExit(Node* name) {
  traceDepth--;
  SavedValues values;
  int count = values.count();
  Node* mark = dynamicBindings;
  Protect p(name, mark);
  bindSpecial(sym::TRACELIST, NIL);
  Node* out = traceOutput();
  Protect q(out);
  indent(out);
  const char* label = count == 0 ? ", No values. " : count == 1 ? ", Value: " : ", Values: ";
  writeNamed(out, "Exiting: ", name, label);
  writeSeparated(out, count, values);
  streamPutChar(out, '\n');
  unwindBindings(mark);
  values.restore();
}

}  // namespace koral
