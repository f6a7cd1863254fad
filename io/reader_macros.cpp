// The built-in macro characters other than #: quote, backquote, comma, lists,
// the close paren, strings and comments. Each is called with the stream and the
// character and returns NIL (nothing read) or a list holding the object read.
#include <cctype>
#include <string>

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/primitives.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/reader_internal.h"
#include "io/streams.h"

namespace koral {

Node* macroStreamArg() {
  Node* stream = nextArg();
  // `The macro character argument is taken and ignored; noMoreArgs then rejects any extra
  // argument.`
  nextArg();
  noMoreArgs();
  return stream;
}

// `Wrapping in a list lets a macro return NIL for nothing read and still return NIL as an object,
// as (NIL).`
Node* readResult(Node* object) { return cons(object, NIL); }

int skipBlanks(Node* stream) {
  int c;
  do {
    c = streamGetChar(stream);
  } while (c >= 0 && std::isspace(c));
  return c;
}

Node* wrapNextObject(Node* wrapper, Node* stream) {
  Node* object = readRequiredObject(stream);
  return readResult(cons(wrapper, cons(object, NIL)));
}

static Node* readMacroQuote() { return wrapNextObject(sym::QUOTE, macroStreamArg()); }

static Node* readMacroBackquote() { return wrapNextObject(sym::BACKQUOTE, macroStreamArg()); }

static Node* readMacroComma() {
  Node* stream = macroStreamArg();
  int c = streamGetChar(stream);
  // `After a comma, @ selects COMMA_AT, so ,@x reads as (COMMA_AT x); any other character is
  // pushed back for the wrapped object.`
  if (c == '@') return wrapNextObject(sym::COMMA_AT, stream);
  streamUngetChar(stream, c);
  return wrapNextObject(sym::COMMA, stream);
}

static Node* readMacroCloseParen() {
  macroStreamArg();
  signalError("misplaced close paren");
}

static Node* readMacroComment() {
  Node* stream = macroStreamArg();
  int c;
  do {
    c = streamGetChar(stream);
  } while (c >= 0 && c != '\n');
  return NIL;
}

namespace {

bool isDotSymbol(Node* object) {
  return symbolp(object) && symbolNameText(object)[0] == '.' && symbolNameText(object)[1] == 0;
}

}  // namespace

static Node* readMacroList() {
  Node* stream = macroStreamArg();
  Node* item = NIL;
  Protect p(stream, item);
  ListBuilder list;
  for (;;) {
    int c = skipBlanks(stream);
    if (c == ')') return readResult(list.result());
    if (c < 0) eofInExpression();
    streamUngetChar(stream, c);
    if (readStep(stream, item) != StepResult::Object) continue;
    // `A lone dot needs at least one element before it and exactly one object between it and the
    // close paren: (a . b) ends the list in b, while (. b) and (a . b c) are errors.`
    if (isDotSymbol(item)) {
      if (list.result() == NIL) signalError("invalid dotted pair");
      item = readRequiredObject(stream);
      if (skipBlanks(stream) != ')') signalError("invalid dotted pair");
      return readResult(list.finish(item));
    }
    list.add(item);
  }
}

namespace {

int nextStringChar(Node* stream) {
  int c = streamGetChar(stream);
  // `End of input inside a string is an error rather than the end of the string.`
  if (c < 0) eofInExpression();
  return c;
}

bool isOctalDigit(int c) { return c >= '0' && c <= '7'; }

// The character after a backslash inside a string.
int stringEscape(Node* stream) {
  int c = nextStringChar(stream);
  switch (c) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case 'f':
      return '\f';
  }
  // `Any other escaped character, such as a quote or backslash, stands for itself; an octal digit
  // starts a three-digit code, so \101 gives 65 and \777 gives 511 & 255 = 255.`
  if (!isOctalDigit(c)) return c;
  int code = c - '0';
  for (int i = 0; i < 2; ++i) {
    int d = streamGetChar(stream);
    if (!isOctalDigit(d)) signalError("invalid octal digit");
    code = code * 8 + d - '0';
  }
  return code & 255;
}

}  // namespace

static Node* readMacroString() {
  Node* stream = macroStreamArg();
  std::string text;
  for (int c = nextStringChar(stream); c != '"'; c = nextStringChar(stream)) {
    // `Characters are gathered as bytes up to the closing quote, each backslash replaced by what
    // stringEscape decodes.`
    text.push_back(char(c == '\\' ? stringEscape(stream) : c));
  }
  return readResult(makeStringFromBytes(text.data(), uint32_t(text.size())));
}

const PrimitiveRow primitiveRows[] = {
    {1, nullptr, KIND_SUBR, readMacroQuote},     {2, nullptr, KIND_SUBR, readMacroString},
    {3, nullptr, KIND_SUBR, readMacroBackquote}, {4, nullptr, KIND_SUBR, readMacroComma},
    {5, nullptr, KIND_SUBR, readMacroList},      {6, nullptr, KIND_SUBR, readMacroCloseParen},
    {7, nullptr, KIND_SUBR, readMacroComment},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
