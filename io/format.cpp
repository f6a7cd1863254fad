// The FORMAT engine: directive syntax, the argument cursor, the dispatch of
// directives, the simple ones (newlines, tabulation, argument jumps) and the
// FORMAT primitive.
#include "io/format.h"

#include <algorithm>
#include <cctype>

#include "eval/args.h"
#include "eval/primitives.h"
#include "io/format_internal.h"
#include "io/streams.h"

namespace koral {

namespace {

// Caps every numeric parameter, whether written in digits or taken by V: "~999%" builds 9, 99,
// then min(256, 999) = 256.
constexpr int PARAM_LIMIT = 256;

// The character at `i`, or -1 past the end.
int charAt(const std::string& text, size_t i) { return i < text.size() ? text[i] & 255 : -1; }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Value of a V parameter: the next argument, a FIXNUM, clamped to 0..256.
int argumentParam(FormatArgs& args) {
  // next() signals "too few arguments" when the list is used up, and a non-FIXNUM is refused. The
  // clamp maps -5 to 0, so a V value never becomes OMITTED (-1).
  Node* arg = args.next();
  if (!fixnump(arg)) badArgument(arg);
  return std::clamp(arg->fixnum, 0, PARAM_LIMIT);
}

// ~T: to column colnum, or further in steps of colinc; with @ relative.
void formatTab(Node* stream, const Directive& d) {
  int colnum = d.param(0, 1);
  int colinc = d.param(1, 1);
  int column = streamColumn(stream);
  long spaces;
  // With @, colinc is raised to 1 to avoid a division by zero. For colnum 3, colinc 8 at column
  // 10: 3 + (8 - 13 % 8) % 8 = 6 spaces, ending at column 16, a multiple of colinc.
  if (d.at) {
    colinc = std::max(colinc, 1);
    spaces = colnum + (colinc - (column + colnum) % colinc) % colinc;
  } else if (column < colnum) {
    spaces = colnum - column;
  } else if (colinc == 0) {
    spaces = 0;
  } else {
    // At or past colnum, go to the next colnum + k*colinc beyond the column: colnum 4, colinc 8 at
    // column 10 gives 4 + (0 + 1) * 8 - 10 = 2 spaces, ending at column 12.
    spaces = colnum + ((column - colnum) / colinc + 1) * colinc - column;
  }
  writeRepeated(stream, ' ', spaces);
}

// ~ followed by a newline: the newline and the blanks after it are skipped;
// with : the blanks stay; with @ a newline is written.
size_t skipNewline(Node* stream, const Control& control, const Directive& d) {
  const std::string& text = control.text;
  size_t pos = d.end;
  if (d.at) streamPutChar(stream, '\n');
  // Blanks stop at a second newline, so only the indentation of the following line is dropped.
  if (!d.colon) {
    while (pos < text.size() && text[pos] != '\n' && std::isspace(text[pos] & 255)) ++pos;
  }
  return pos;
}

// ~*: skip n arguments; ~:* back up n; ~@* go to argument n.
void jumpArguments(const Control& control, const Directive& d, FormatArgs& args) {
  limitParams(control, d, 1);
  // ~@* defaults to 0, which rewinds to the first argument; ~* and ~:* default to 1.
  int n = d.param(0, d.at ? 0 : 1);
  if (d.at) {
    args.goTo(n);
  } else if (d.colon) {
    args.backUp(n);
  } else {
    args.skip(n);
  }
}

}  // namespace

int FormatArgs::remaining() const {
  int n = 0;
  // Counts only conses from the cursor, so an improper tail ends the count; this is the value of a
  // # parameter.
  for (Node* l = cursor_; consp(l); l = l->cdr) ++n;
  return n;
}

Node* FormatArgs::next() {
  Node* arg = peek();
  // The cursor is only reached when peek() found a cons there. used_ counts the arguments taken,
  // which is what backUp works from.
  cursor_ = cursor_->cdr;
  ++used_;
  return arg;
}

Node* FormatArgs::peek() const {
  if (!consp(cursor_)) tooFewArguments();
  return cursor_->car;
}

// Each step goes through next(), so skipping past the end signals "too few arguments".
void FormatArgs::skip(int n) {
  while (n-- > 0) next();
}

void FormatArgs::backUp(int n) {
  if (n > used_) tooFewArguments();
  // Walks again from the start of the list: with 3 arguments used, backUp(1) is goTo(2), which
  // re-reads two.
  goTo(used_ - n);
}

void FormatArgs::goTo(int n) {
  cursor_ = list_;
  used_ = 0;
  skip(n);
}

Directive parseDirective(const Control& control, size_t tilde, FormatArgs* args) {
  const std::string& text = control.text;
  Directive d;
  d.start = tilde;
  size_t pos = tilde + 1;
  for (bool first = true;; first = false) {
    int c = charAt(text, pos);
    int value = OMITTED;
    bool written = true;
    if (isDigit(c)) {
      value = 0;
      for (; isDigit(charAt(text, pos)); ++pos) {
        // Each step is clamped, so a long run of digits cannot overflow.
        value = std::min(PARAM_LIMIT, value * 10 + (text[pos] - '0'));
      }
    } else if (c == '\'') {
      // A quote as the last character cuts the directive off: op stays TEXT_ENDED.
      if (pos + 1 >= text.size()) {
        d.end = text.size();
        return d;
      }
      value = text[pos + 1] & 255;
      pos += 2;
    } else if (c == 'V' || c == 'v') {
      ++pos;
      // V and # take their values while parsing, before the directive takes its own arguments.
      if (args) value = argumentParam(*args);
    } else if (c == '#') {
      ++pos;
      if (args) value = args->remaining();
    } else {
      written = false;
    }
    // Parameters are separated by commas: after a comma an empty one counts.
    bool comma = charAt(text, pos) == ',';
    // A slot is recorded when written, when followed by a comma, or when it comes after a comma.
    // "~3,,2T" gives count 3 (3, OMITTED, 2), while "~T" gives count 0.
    if (written || comma || !first) {
      if (d.count < MAX_PARAMS) {
        d.params[d.count++] = value;
      } else if (args) {
        signalError("too many prefix parameters in format", control.node);
      }
    }
    if (!comma) break;
    ++pos;
  }
  // The : and @ modifiers may come in any order and may repeat.
  for (int c = charAt(text, pos); c == ':' || c == '@'; c = charAt(text, ++pos)) {
    (c == ':' ? d.colon : d.at) = true;
  }
  if (pos >= text.size()) {
    d.end = pos;
    return d;
  }
  int op = text[pos] & 255;
  // Letters are upper-cased so ~d and ~D dispatch alike; other characters, the newline included,
  // keep their code.
  d.op = op >= 'a' && op <= 'z' ? op - 'a' + 'A' : op;
  d.end = pos + 1;
  return d;
}

void limitParams(const Control& control, const Directive& d, int most) {
  // count includes omitted slots, so "~,,3*" already counts as three.
  if (d.count > most) signalError("too many prefix parameters in format", control.node);
}

Node* controlText(const Control& control, size_t from, size_t to) {
  const std::string& text = control.text;
  to = std::min(to, text.size());
  return makeStringFromBytes(text.data() + from, uint32_t(to - from));
}

void writeRepeated(Node* stream, int code, long n) {
  // A count of zero or less writes nothing. Callers rely on this for negative counts, such as a
  // text longer than mincol.
  Protect p(stream);
  while (n-- > 0) streamPutChar(stream, code);
}

void formatSegment(Node* stream, const Control& control, size_t pos, FormatArgs& args) {
  // One protected node per nested body also bounds the nesting depth.
  Protect p(stream);
  const std::string& text = control.text;
  while (pos < text.size()) {
    if (text[pos] != '~') {
      streamPutChar(stream, text[pos++] & 255);
      continue;
    }
    // The position after the directive; body directives and ~newline replace it with their own.
    Directive d = parseDirective(control, pos, &args);
    pos = d.end;
    switch (d.op) {
      // A tilde at the end of the text, or one whose parameters or modifiers run to the end.
      case TEXT_ENDED:
        signalError("expecting a format directive", controlText(control, d.start));
      case 'A':
      case 'S':
        formatPrinted(stream, d, args);
        break;
      case 'D':
      case 'B':
      case 'O':
      case 'X':
      case 'R':
        formatInteger(stream, control, d, args);
        break;
      case 'E':
      case 'F':
      case 'G':
        formatFloat(stream, control, d, args);
        break;
      case '%':
        writeRepeated(stream, '\n', d.param(0, 1));
        break;
      case '&':
        // ~0& writes nothing; ~3& is freshLine followed by two newlines.
        if (int n = d.param(0, 1); n > 0) {
          freshLine(stream);
          writeRepeated(stream, '\n', n - 1);
        }
        break;
      case '|':
        writeRepeated(stream, '\f', d.param(0, 1));
        break;
      case '~':
        // ~0~ still writes one tilde.
        writeRepeated(stream, '~', std::max(d.param(0, 1), 1));
        break;
      case '\n':
        pos = skipNewline(stream, control, d);
        break;
      case 'T':
        formatTab(stream, d);
        break;
      case '*':
        jumpArguments(control, d, args);
        break;
      case '?':
        formatIndirect(stream, d, args);
        break;
      case '(':
        // Each body directive returns the index after its closing directive, so this loop resumes
        // past the whole body.
        pos = formatCaseConversion(stream, control, d, args);
        break;
      case '[':
        pos = formatConditional(stream, control, d, args);
        break;
      case '{':
        pos = formatIteration(stream, control, d, args);
        break;
      case ')':
      case ']':
      case '}':
      case ';':
        // Ends this segment. A body's caller has already found its closing directive with
        // findClosing.
        return;
      default:
        signalError("unknown format directive", controlText(control, d.end - 1));
    }
  }
}

void formatToStream(Node* stream, Node* control, int argc, Node** args) {
  if (!stringp(control)) badArgument(control);
  Node* list = NIL;
  Protect p(stream, list);
  // Consing from the last argument backwards leaves args[0] at the head; list stays protected
  // while cons allocates.
  for (int i = argc; i-- > 0;) list = cons(args[i], list);
  Control text(control);
  FormatArgs formatArgs(list);
  formatSegment(stream, text, 0, formatArgs);
}

// FORMAT destination control-string &rest args: NIL formats into a new string
// and returns it; T writes to *STANDARD-OUTPUT*; a stream is written to.
static Node* primFormat() {
  Node* destination = nextArg();
  if (destination != NIL && destination != symT && !isType(destination, UNNAMED_STREAM)) {
    if (!isType(destination, FILE_STREAM)) badArgument(destination);
    // A file stream whose slot has been closed is refused.
    if (destination->fileIndex < 0) signalError("file not open");
  }
  Node* control = nextStringArg();
  // NIL formats into a new unnamed stream whose string becomes the result.
  Node* stream = destination == NIL    ? makeUnnamedStream()
                 : destination == symT ? standardOutput()
                                       : destination;
  Protect p(stream);
  formatToStream(stream, control, argCount, argPointer);
  return destination == NIL ? unnamedStreamString(stream) : NIL;
}

const PrimitiveRow primitiveRows[] = {
    {200, "FORMAT", KIND_SUBR, primFormat},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
