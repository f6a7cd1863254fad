// FORMAT's directives with a body: case conversion ~( ~), the conditional
// ~[ ~; ~], the iteration ~{ ~} and the indirection ~?.
#include <algorithm>
#include <optional>
#include <vector>

#include "eval/args.h"
#include "eval/evaluator.h"
#include "io/format_internal.h"
#include "io/streams.h"
#include "types/charclass.h"

namespace koral {

namespace {

// Where a closing directive or a clause separator stands in the control text.
struct Mark {
  size_t start;  // the tilde
  size_t end;    // after the directive character
  bool colon;
};

// Finds the closing directive `wanted` of the opening directive that ends at
// `from`: directives are scanned, ~( ~[ ~{ nest, and the first closing one at
// level 0 matches if it is of the wanted kind. The ~; separators at level 0
// are collected on the way when asked for. False when there is no match.
bool findClosing(const Control& control, size_t from, int wanted, Mark& closing,
                 std::vector<Mark>* separators = nullptr) {
  const std::string& text = control.text;
  int level = 0;
  for (size_t pos = text.find('~', from); pos != std::string::npos; pos = text.find('~', pos)) {
    Directive d = parseDirective(control, pos, nullptr);
    pos = d.end;
    switch (d.op) {
      case TEXT_ENDED:
        return false;
      case '(':
      case '[':
      case '{':
        ++level;
        break;
      case ')':
      case ']':
      case '}':
        if (level == 0) {
          closing = {d.start, d.end, d.colon};
          return d.op == wanted;
        }
        --level;
        break;
      case ';':
        if (level == 0 && separators) separators->push_back({d.start, d.end, d.colon});
        break;
      default:
        break;
    }
  }
  return false;
}

// Plain: all lower case; colon: words capitalised; at: the first letter that
// can be upper case raised and the rest lowered; both: all upper case.
void convertCase(std::string& text, bool colon, bool at) {
  bool inWord = false;
  bool raised = false;
  for (char& c : text) {
    int code = c & 255;
    if (colon && at) {
      code = toUpperCase(code);
    } else if (colon) {
      bool letter = isLetter(code);
      if (letter) code = inWord ? toLowerCase(code) : toUpperCase(code);
      inWord = letter;
    } else if (at && !raised) {
      raised = hasCaseMate(code);
      code = toUpperCase(code);
    } else {
      code = toLowerCase(code);
    }
    c = char(code);
  }
}

}  // namespace

size_t formatCaseConversion(Node* stream, const Control& control, const Directive& d,
                            FormatArgs& args) {
  Mark closing;
  if (!findClosing(control, d.end, ')', closing)) {
    signalError("incomplete ~( directive", control.node);
  }
  Node* buffer = makeUnnamedStream();
  Protect p(stream, buffer);
  formatSegment(buffer, control, d.end, args);
  buffer = unnamedStreamString(buffer);
  std::string text(stringText(buffer), buffer->size);
  convertCase(text, d.colon, d.at);
  for (char c : text) streamPutChar(stream, c & 255);
  return closing.end;
}

size_t formatConditional(Node* stream, const Control& control, const Directive& d,
                         FormatArgs& args) {
  Mark closing;
  std::vector<Mark> separators;
  if (!findClosing(control, d.end, ']', closing, &separators)) {
    signalError("incomplete ~[ directive", control.node);
  }
  size_t clauses = separators.size() + 1;
  std::optional<size_t> chosen;
  if (d.colon) {
    bool truth = args.next() != NIL;
    if (truth && clauses < 2) {
      signalError("missing 'true' clause", controlText(control, d.start, closing.end));
    }
    chosen = truth ? 1 : 0;
  } else if (d.at) {
    if (args.peek() == NIL) {
      args.next();
    } else {
      chosen = 0;
    }
  } else {
    int selector = d.param(0, OMITTED);
    if (selector == OMITTED) {
      Node* arg = args.next();
      if (!fixnump(arg)) badArgument(arg);
      selector = std::max(arg->fixnum, 0);
    }
    if (size_t(selector) < clauses) {
      chosen = size_t(selector);
    } else {
      for (size_t i = 0; i < separators.size() && !chosen; ++i) {
        if (separators[i].colon) chosen = i + 1;
      }
    }
  }
  if (chosen) {
    size_t clauseStart = *chosen == 0 ? d.end : separators[*chosen - 1].end;
    formatSegment(stream, control, clauseStart, args);
  }
  return closing.end;
}

size_t formatIteration(Node* stream, const Control& control, const Directive& d, FormatArgs& args) {
  Mark closing;
  if (!findClosing(control, d.end, '}', closing)) {
    signalError("incomplete ~{ directive", control.node);
  }
  Protect p(stream);
  // An empty body (~{~}) is taken from the next argument.
  std::optional<Control> stringBody;
  size_t bodyStart = d.end;
  if (closing.start == d.end) {
    Node* string = args.next();
    if (!stringp(string)) badArgument(string);
    stringBody.emplace(string);
    bodyStart = 0;
  }
  const Control& body = stringBody ? *stringBody : control;
  // ~@{ iterates over the remaining arguments, the others over a list argument.
  std::optional<FormatArgs> listItems;
  if (!d.at) {
    Node* list = args.next();
    if (!listp(list)) badArgument(list);
    listItems.emplace(list);
  }
  FormatArgs& items = listItems ? *listItems : args;
  int limit = d.param(0, OMITTED);
  for (int n = 0; limit == OMITTED || n < limit; ++n) {
    if (!items.more() && !(n == 0 && closing.colon)) break;
    if (--pumpCountdown < 1) pumpPoint();
    if (d.colon) {
      Node* sublist = items.more() ? items.next() : NIL;
      if (!listp(sublist)) badArgument(sublist);
      FormatArgs sublistArgs(sublist);
      formatSegment(stream, body, bodyStart, sublistArgs);
    } else {
      formatSegment(stream, body, bodyStart, items);
    }
  }
  return closing.end;
}

void formatIndirect(Node* stream, const Directive& d, FormatArgs& args) {
  Node* string = args.next();
  if (!stringp(string)) badArgument(string);
  Control inner(string);
  if (d.at) {
    formatSegment(stream, inner, 0, args);
    return;
  }
  Node* list = args.next();
  if (!listp(list)) badArgument(list);
  FormatArgs innerArgs(list);
  formatSegment(stream, inner, 0, innerArgs);
}

}  // namespace koral
