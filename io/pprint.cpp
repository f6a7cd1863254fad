// PPRINT: lists too long for the line are broken over several lines, their
// elements lined up under the first one after the function name.
#include <cstring>

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/stacks.h"
#include "io/printer.h"
#include "io/printer_internal.h"
#include "io/streams.h"

namespace koral {

namespace {

// A list whose printed width, as measured by flatSize, is under this many characters is printed
// flat on one line. The test uses the list's own width and ignores the column it starts at, so a
// 39-character list prints flat even when it starts at column 30.
constexpr long RIGHT_MARGIN = 40;

// column_ and indent_ are carried across the nested print calls. printList breaks a long list and
// moves indent_ to the column after "(" and the head atom, and newLine pads each new line back to
// that column so the elements line up.
class PrettyPrinter {
 public:
  explicit PrettyPrinter(Node* stream) : stream_(stream) {}

  void print(Node* object) {
    if (consp(object)) {
      printList(object);
    } else {
      printAtom(object);
    }
  }

 private:
  void put(const char* text) {
    streamPutString(stream_, text);
    column_ += long(std::strlen(text));
  }

  // newLine leaves column_ equal to indent_, so the width added by the next put or printAtom
  // counts on from the indentation.
  void newLine() {
    streamPutChar(stream_, '\n');
    for (column_ = 0; column_ < indent_; ++column_) streamPutChar(stream_, ' ');
  }

  void printAtom(Node* atom) {
    Protect p(atom);
    // The atom is measured before it is printed because printValue does not report how many
    // characters it wrote.
    long size = flatSize(atom, true);
    printValue(stream_, atom, true);
    column_ += size;
  }

  void printList(Node* list) {
    Protect p(list);
    // Measuring reloads the budgets: depth counts afresh from every list.
    long size = flatSize(list, true);
    loadPrintBudgets();
    // This check comes first, so a short list prints flat without taking a depth level. Only lists
    // too wide for the line are broken.
    if (size < RIGHT_MARGIN) {
      printValue(stream_, list, true);
      column_ += size;
      return;
    }
    int depth = printBudgets.depth;
    // A depth of 0, from *PRINT-LEVEL* 0, prints "#" in place of the whole list.
    if (depth == 0) {
      put("#");
      return;
    }
    printBudgets.depth = depth - 1;
    // The outer indentation is saved so that the elements of this list can be aligned further
    // right; it is restored at the end for the caller's next line.
    long outerIndent = indent_;
    put("(");
    // An atom head such as a function name stays on the "(" line, followed by a space, and the
    // rest align after it. For "(defun f ..." at column 0, indent_ becomes 7. A list head gives no
    // such prefix, so the elements align right after "(".
    if (!consp(car(list))) {
      printAtom(car(list));
      put(" ");
      list = cdr(list);
    }
    indent_ = column_;
    bool cut = false;
    // n counts down from *PRINT-LENGTH* over the elements after the head atom; that atom is not
    // counted. With length 2, (f a b c) prints f, a and b, then "... )".
    for (int n = printBudgets.length; consp(list); --n) {
      if (n == 0) {
        put("... )");
        cut = true;
        break;
      }
      print(car(list));
      list = cdr(list);
      // A newline goes only between elements, so the last element shares its line with the closing
      // ")".
      if (consp(list)) newLine();
    }
    if (!cut) {
      // A dotted tail such as (f a . b) is printed after " . " on the same line as the last
      // element.
      if (list != NIL) {
        put(" . ");
        printAtom(list);
      }
      put(")");
    }
    indent_ = outerIndent;
    printBudgets.depth = depth;
  }

  Node* stream_;
  long column_ = 0;
  long indent_ = 0;
};

}  // namespace

// PPRINT takes the object and an optional output stream. The PrintScope loads fresh budgets and
// restores the caller's afterwards. It ends with a newline, returns no values, and the C function
// gives NIL.
static Node* primPprint() {
  Node* object = nextArg();
  Node* stream = outputStreamArg();
  noMoreArgs();
  Protect p(object, stream);
  PrintScope scope;
  PrettyPrinter(stream).print(object);
  streamPutChar(stream, '\n');
  setNoValues();
  return NIL;
}

const PrimitiveRow primitiveRows[] = {
    {229, "PPRINT", KIND_SUBR | KIND_MV, primPprint},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
