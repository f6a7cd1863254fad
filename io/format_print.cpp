// FORMAT's printing directives: ~A and ~S with padding, the integers ~D ~B ~O
// ~X ~R, and the floating-point styles ~E ~F ~G.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "eval/errors.h"
#include "io/format_internal.h"
#include "io/printer.h"
#include "io/streams.h"
#include "types/bignum.h"
#include "types/numbers.h"

namespace koral {

namespace {

// The argument printed with or without escapes, padded with padchar to at
// least mincol characters: minpad of them, then colinc at a time; on the left
// when padLeft. With emptyListForNil a NIL argument is written as ().
void printPadded(Node* stream, Node* arg, bool escape, int mincol, int colinc, int minpad,
                 int padchar, bool padLeft, bool emptyListForNil) {
  Protect p(stream, arg);
  colinc = std::max(colinc, 1);
  mincol = std::max(mincol, minpad);
  bool emptyList = emptyListForNil && arg == NIL;
  auto print = [&] {
    if (emptyList) {
      streamPutString(stream, "()");
    } else {
      printObject(stream, arg, escape);
    }
  };
  if (mincol == 0) {
    print();
    return;
  }
  long length = emptyList ? 2 : flatSize(arg, escape);
  long padding = minpad;
  while (length + padding < mincol) padding += colinc;
  if (padLeft) writeRepeated(stream, padchar, padding);
  print();
  if (!padLeft) writeRepeated(stream, padchar, padding);
}

// An argument of the wrong kind for a numeric directive: as ~A with mincol.
void printPlain(Node* stream, Node* arg, int mincol) {
  printPadded(stream, arg, false, mincol, 1, 0, ' ', false, false);
}

void writeLeftPadded(Node* stream, const std::string& text, int mincol, int padchar) {
  Protect p(stream);
  writeRepeated(stream, padchar, long(mincol) - long(text.size()));
  streamPutString(stream, text.c_str());
}

// An integer's text for the directive op: FIXNUMs under ~D ~O ~X by printf,
// everything else by the bignum conversion (upper-case letters above 9);
// `sign` writes + before values of 0 and above (a FIXNUM zero under ~B and ~R
// is just 0).
std::string integerText(Node* integer, int op, bool sign, int radix) {
  if (fixnump(integer) && (op == 'D' || op == 'O' || op == 'X')) {
    long value = integer->fixnum;
    char text[40];
    if (op == 'D') {
      std::snprintf(text, sizeof text, sign ? "%+ld" : "%ld", value);
    } else {
      const char* prefix = value < 0 ? "-" : sign ? "+" : "";
      std::snprintf(text, sizeof text, op == 'O' ? "%s%lo" : "%s%lx", prefix,
                    static_cast<unsigned long>(std::labs(value)));
    }
    return text;
  }
  if (fixnump(integer) && integer->fixnum == 0) return "0";
  std::string digits = formatBignum(integerValue(integer), radix);
  std::string text = sign && digits[0] != '-' ? "+" : "";
  return text += digits;
}

int directiveRadix(const Directive& d) {
  switch (d.op) {
    case 'D':
      return 10;
    case 'B':
      return 2;
    case 'O':
      return 8;
    case 'X':
      return 16;
    default:
      return d.param(0, OMITTED);
  }
}

bool isReal(Node* n) {
  switch (typeOfNode(n)) {
    case FIXNUM:
    case BIGNUM:
    case RATIO:
    case FLONUM:
      return true;
    default:
      return false;
  }
}

}  // namespace

void formatPrinted(Node* stream, const Directive& d, FormatArgs& args) {
  printPadded(stream, args.next(), d.op == 'S', d.param(0, 0), d.param(1, 1), d.param(2, 0),
              d.param(3, ' '), d.at, d.colon);
}

void formatInteger(Node* stream, const Control& control, const Directive& d, FormatArgs& args) {
  bool radixParam = d.op == 'R';
  limitParams(control, d, radixParam ? 3 : 2);
  int radix = directiveRadix(d);
  if (radix < 2 || radix > 36) signalError("bad radix specified", makeFixnum(radix));
  int mincol = d.param(radixParam ? 1 : 0, 0);
  int padchar = d.param(radixParam ? 2 : 1, ' ');
  Node* arg = args.next();
  if (!fixnump(arg) && !isType(arg, BIGNUM)) {
    printPlain(stream, arg, mincol);
    return;
  }
  writeLeftPadded(stream, integerText(arg, d.op, d.at, radix), mincol, padchar);
}

void formatFloat(Node* stream, const Control& control, const Directive& d, FormatArgs& args) {
  limitParams(control, d, 3);
  int width = d.param(0, 0);
  int precision = d.param(1, OMITTED);
  int padchar = d.param(2, ' ');
  Node* arg = args.next();
  if (!isReal(arg)) {
    printPlain(stream, arg, width);
    return;
  }
  double value = realToDouble(arg);
  char style = d.op == 'E' ? 'e' : d.op == 'F' ? 'f' : 'g';
  if (style == 'f' && std::fabs(value) > 1e100) style = 'e';
  std::string format = "%";
  if (d.at) format += '+';
  if (precision != OMITTED) {
    format += '.';
    format += std::to_string(precision);
  }
  format += style;
  int length = std::snprintf(nullptr, 0, format.c_str(), value);
  std::string text(size_t(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
  writeLeftPadded(stream, text, width, padchar);
}

}  // namespace koral
