// Pieces shared by the printer's files.
#pragma once

#include <string>

#include "memory/node.h"

namespace koral {

// The depth and length budgets of the print in progress.
constexpr int NO_PRINT_LIMIT = 32767;
struct PrintBudgets {
  int depth = NO_PRINT_LIMIT;
  int length = NO_PRINT_LIMIT;
};
extern PrintBudgets printBudgets;

// Loads both budgets from *PRINT-LEVEL* and *PRINT-LENGTH*.
void loadPrintBudgets();

// A print started from outside the printer: loads fresh budgets and puts the
// previous ones back afterwards, so a print nested inside another one (a
// message of the collector, a print function) leaves the outer print intact.
class PrintScope {
 public:
  PrintScope() : saved_(printBudgets) { loadPrintBudgets(); }
  ~PrintScope() { printBudgets = saved_; }
  PrintScope(const PrintScope&) = delete;
  PrintScope& operator=(const PrintScope&) = delete;

 private:
  PrintBudgets saved_;
};

// Takes one level of the depth budget for a list, vector or structure; puts
// it back when the nested print is over.
class DepthLevel {
 public:
  DepthLevel() : saved_(printBudgets.depth) {
    if (saved_ > 0) printBudgets.depth = saved_ - 1;
  }
  ~DepthLevel() { printBudgets.depth = saved_; }
  DepthLevel(const DepthLevel&) = delete;
  DepthLevel& operator=(const DepthLevel&) = delete;
  bool exhausted() const { return saved_ == 0; }

 private:
  int saved_;
};

// Prints with the budgets in force (no reloading).
void printValue(Node* stream, Node* object, bool escape);
void printSymbol(Node* stream, Node* symbol, bool escape);
// A structure as #S(TYPE SLOT VALUE ...), or by its type's print function.
void printStructure(Node* stream, Node* structure, bool escape);
// Everything but lists, vectors and symbols.
void printAtom(Node* stream, Node* object, bool escape);

// Writes every character of the text, NUL characters included.
void putText(Node* stream, const std::string& text);

// The optional output stream argument of the printing primitives.
Node* outputStreamArg();

}  // namespace koral
