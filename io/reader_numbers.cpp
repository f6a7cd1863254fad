// Numbers in the reader: the syntax of number tokens, their conversion, and the
// radix numbers of #B, #O, #X and #nR.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/reader.h"
#include "io/reader_internal.h"
#include "io/streams.h"
#include "types/bignum.h"
#include "types/numbers.h"

namespace koral {

int digitWeight(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // `Letters of either case weigh 10 to 35; 99 exceeds every radix, so a test of weight < radix
  // rejects non-digits.`
  return 99;
}

Node* integerFromText(const char* text, int radix) { return makeInteger(parseBignum(text, radix)); }

namespace {

enum class NumberSyntax { None, Integer, DecimalInteger, Ratio, Float };

int readBase() {
  Node* base = systemValue(sym::READ_BASE);
  // `*READ-BASE* is used only when it is a fixnum in 2..36; any other value reads as base 10.`
  return fixnump(base) && base->fixnum >= 2 && base->fixnum <= 36 ? base->fixnum : 10;
}

const char* skipDecimalDigits(const char* p) {
  while (*p >= '0' && *p <= '9') ++p;
  return p;
}

// Decimal floating point: digits, optionally a point and digits, optionally an
// exponent; at least one fraction or exponent digit.
bool isFloatSyntax(const char* p) {
  // `So 1.5, .5, 1e3 and 1.e3 qualify, while 1., a lone point, and 1e with no exponent digits do
  // not.`
  const char* q = skipDecimalDigits(p);
  long wholeDigits = q - p;
  long fractionDigits = 0;
  if (*q == '.') {
    const char* f = q + 1;
    q = skipDecimalDigits(f);
    fractionDigits = q - f;
  }
  if (wholeDigits + fractionDigits == 0) return false;
  long exponentDigits = 0;
  if (*q == 'e' || *q == 'E') {
    ++q;
    if (*q == '+' || *q == '-') ++q;
    const char* e = q;
    q = skipDecimalDigits(e);
    exponentDigits = q - e;
    if (exponentDigits == 0) return false;
  }
  return *q == 0 && fractionDigits + exponentDigits > 0;
}

NumberSyntax numberSyntax(const char* text, int radix) {
  const char* start = text;
  if (*start == '+' || *start == '-') ++start;
  const auto skipRadixDigits = [radix](const char* p) {
    while (digitWeight(*p) < radix) ++p;
    return p;
  };
  // `Digits of the current radix come first; a slash makes a ratio only with digits on both sides
  // and nothing after, so 1/2 qualifies but /2 and 1/ do not.`
  const char* p = skipRadixDigits(start);
  if (*p == '/') {
    const char* q = skipRadixDigits(p + 1);
    return p > start && q > p + 1 && *q == 0 ? NumberSyntax::Ratio : NumberSyntax::None;
  }
  // `An integer needs at least one radix digit and nothing else after the sign.`
  if (*p == 0 && p > start) return NumberSyntax::Integer;
  const char* d = skipDecimalDigits(start);
  // `A trailing point forces decimal, so in base 16 the token 10. is ten rather than sixteen.`
  if (d > start && d[0] == '.' && d[1] == 0) return NumberSyntax::DecimalInteger;
  // `Floats are decimal whatever the radix.`
  return isFloatSyntax(start) ? NumberSyntax::Float : NumberSyntax::None;
}

Node* integerToken(const char* text, int radix) {
  // `Decimal text shorter than 10 characters, sign included, is converted with atoi into a fixnum;
  // longer text, or any other radix, goes through integerFromText.`
  if (radix == 10 && std::strlen(text) < 10) return makeFixnum(std::atoi(text));
  return integerFromText(text, radix);
}

bool isZero(Node* n) { return fixnump(n) && n->fixnum == 0; }

}  // namespace

bool looksLikeNumber(const char* text) {
  return numberSyntax(text, readBase()) != NumberSyntax::None;
}

Node* parseNumberToken(const char* text) {
  int radix = readBase();
  NumberSyntax syntax = numberSyntax(text, radix);
  if (syntax == NumberSyntax::None) return NIL;
  // `A leading + is dropped before conversion, while a - stays for the converters.`
  std::string digits(text[0] == '+' ? text + 1 : text);
  switch (syntax) {
    case NumberSyntax::Integer:
      return integerToken(digits.c_str(), radix);
    case NumberSyntax::DecimalInteger:
      // `Removes the trailing point, so 12. is converted as 12.`
      digits.pop_back();
      return integerToken(digits.c_str(), 10);
    case NumberSyntax::Float:
      return makeFlonum(std::strtod(digits.c_str(), nullptr));
    default:
      break;
  }
  // `Only a ratio gets here; numerator and denominator are converted separately in the reader's
  // radix, the numerator protected while the denominator is made.`
  size_t slash = digits.find('/');
  Node* numerator = integerFromText(digits.substr(0, slash).c_str(), radix);
  Protect p(numerator);
  Node* denominator = integerFromText(digits.c_str() + slash + 1, radix);
  // `A zero denominator, as in 1/0, is an error.`
  if (isZero(denominator)) signalError("invalid rational number", makeString(text));
  return makeRatio(numerator, denominator);
}

Node* readRadixNumber(Node* stream, int radix) {
  Token number;
  bool partStart = true;
  bool slashSeen = false;
  int partDigits = 0;
  const auto collect = [&](int c) {
    // `An error is raised rather than letting Token.append drop characters past TOKEN_LIMIT.`
    if (number.length + 1 >= TOKEN_LIMIT) signalError("number too long to process");
    number.append(c);
  };
  for (;;) {
    int c = streamGetChar(stream);
    // `partStart is true at the start and right after the slash, so either part may open with a
    // sign: + is dropped and - kept, so #x-1/-2 collects -1/-2.`
    if (partStart && (c == '+' || c == '-')) {
      partStart = false;
      if (c == '-') collect(c);
      continue;
    }
    partStart = false;
    // `Only digits of the given radix extend the number, and the first other character is pushed
    // back, so #b102 yields 2 and leaves the 2 for the next read.`
    if (c >= 0 && digitWeight(c) < radix) {
      collect(c);
      ++partDigits;
    } else if (c == '/' && !slashSeen) {
      // `A slash with no digits before it is an error; a second slash ends the number.`
      if (partDigits == 0) signalError("unrecognized number");
      collect(c);
      slashSeen = true;
      partStart = true;
      partDigits = 0;
    } else {
      streamUngetChar(stream, c);
      break;
    }
  }
  // `Each part needs at least one digit, so #x and #x1/ are errors.`
  if (partDigits == 0) signalError("unrecognized number");
  // `Under suppression the text is consumed but not converted.`
  if (readSuppressed()) return NIL;
  if (!slashSeen) return integerFromText(number.text, radix);
  char* slash = std::strchr(number.text, '/');
  *slash = 0;
  Node* numerator = integerFromText(number.text, radix);
  Protect p(numerator);
  Node* denominator = integerFromText(slash + 1, radix);
  if (isZero(denominator)) signalError("invalid ratio");
  return makeRatio(numerator, denominator);
}

}  // namespace koral
