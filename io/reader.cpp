// The reader's driver: the Readtable, reading steps, tokens, symbols with
// package qualifiers, the initial Readtable and READ.
#include "io/reader.h"

#include <initializer_list>

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/packages.h"
#include "io/reader_internal.h"
#include "io/streams.h"
#include "types/charclass.h"

namespace koral {

// NIL stands for "no entry". It is returned when *READTABLE* is not an array, and for codes
// outside it such as -1 or 256 and above.
Node* readtableEntry(int code) {
  Node* table = systemValue(sym::READTABLE);
  if (!isType(table, ARRAY) || code < 0 || uint32_t(code) >= table->size) return NIL;
  return slot(table, code);
}

// Non-terminating macro characters continue a token. Since '#' is one in the initial readtable,
// "a#b" reads as a single token.
bool isTokenConstituent(Node* entry) {
  return entry == sym::K_CONSTITUENT || (consp(entry) && car(entry) == sym::K_NMACRO);
}

bool readSuppressed() { return systemValue(sym::READ_SUPPRESS) != NIL; }

// Any value other than the three keywords checked here reads as :UPCASE.
CaseMode readtableCase() {
  Node* mode = systemValue(sym::READTABLE_CASE);
  if (mode == sym::K_DOWNCASE) return CaseMode::Downcase;
  if (mode == sym::K_PRESERVE) return CaseMode::Preserve;
  if (mode == sym::K_INVERT) return CaseMode::Invert;
  return CaseMode::Upcase;
}

int swapCase(int c) { return isUpperCase(c) ? toLowerCase(c) : toUpperCase(c); }

// One character is read per step. White space yields Nothing. A constituent or escape is put back
// and read as a token. A cons entry has its cdr called with the stream and the character: a cons
// result gives its car as the object, and any other result, such as NIL, yields Nothing.
StepResult readStep(Node* stream, Node*& object) {
  int c = streamGetChar(stream);
  if (c < 0) return StepResult::EndOfInput;
  Node* entry = readtableEntry(c);
  if (entry == sym::K_WHITE_SPACE) return StepResult::Nothing;
  if (entry == sym::K_CONSTITUENT || entry == sym::K_SESCAPE || entry == sym::K_MESCAPE) {
    streamUngetChar(stream, c);
    object = readSymbolOrNumber(stream);
    return StepResult::Object;
  }
  if (!consp(entry)) signalError("illegal character", makeCharacter(c));
  Node* result = applyToTwo(cdr(entry), stream, makeCharacter(c));
  if (!consp(result)) return StepResult::Nothing;
  object = car(result);
  return StepResult::Object;
}

// The loop skips white space and macros that return nothing. It stops at the first object or at
// end of input.
bool readNextObject(Node* stream, Node*& object) {
  Protect p(stream);
  for (;;) {
    switch (readStep(stream, object)) {
      case StepResult::EndOfInput:
        return false;
      case StepResult::Object:
        return true;
      case StepResult::Nothing:
        break;
    }
  }
}

void eofInExpression() { signalError("EOF reached before expression end"); }

Node* readRequiredObject(Node* stream) {
  Node* object = NIL;
  if (!readNextObject(stream, object)) eofInExpression();
  return object;
}

namespace {

// Case conversion of one unescaped constituent; counts the letters :INVERT
// converted, so that a mixed-case token can be put back as written.
int convertCase(int c, CaseMode mode, int& lowerSeen, int& upperSeen) {
  // :INVERT swaps every letter and counts it under its original case. "Foo" counts 1 upper and 2
  // lower and becomes "fOO". readToken then swaps the whole token back to "Foo", because both
  // counts are non-zero.
  switch (mode) {
    case CaseMode::Preserve:
      return c;
    case CaseMode::Downcase:
      return toLowerCase(c);
    case CaseMode::Invert: {
      int converted = swapCase(c);
      if (converted != c) ++(isUpperCase(c) ? upperSeen : lowerSeen);
      return converted;
    }
    case CaseMode::Upcase:
      break;
  }
  return toUpperCase(c);
}

int nextTokenChar(Node* stream) {
  int c = streamGetChar(stream);
  if (c < 0) eofInExpression();
  return c;
}

}  // namespace

void readToken(Node* stream, Token& token) {
  CaseMode mode = readtableCase();
  int lowerSeen = 0;
  int upperSeen = 0;
  bool multipleEscape = false;
  int c;
  for (;;) {
    // Inside |...| the end of input signals an error. Outside, end of input simply ends the token.
    c = multipleEscape ? nextTokenChar(stream) : streamGetChar(stream);
    if (c < 0) break;
    Node* entry = readtableEntry(c);
    if (entry == sym::K_SESCAPE) {
      // A single escape takes the next character verbatim, with no case conversion, and end of
      // input there is an error.
      token.append(nextTokenChar(stream));
      token.escaped = true;
    } else if (entry == sym::K_MESCAPE) {
      token.escaped = true;
      multipleEscape = !multipleEscape;
    } else if (multipleEscape) {
      token.append(c);
    } else if (!isTokenConstituent(entry)) {
      break;
    } else if (c == ':') {
      // Only the first colon's position is recorded, and the colon stays in the text.
      // qualifiedSymbol later splits the token at that point and counts any further colons.
      if (token.colon == NO_COLON && token.length < TOKEN_LIMIT) token.colon = token.length;
      token.append(c);
    } else {
      token.append(convertCase(c, mode, lowerSeen, upperSeen));
    }
  }
  if (lowerSeen > 0 && upperSeen > 0) {
    for (int i = 0; i < token.length; ++i) token.text[i] = char(swapCase(token.text[i] & 255));
  }
  if (token.length == 0) signalError("zero length name");
  streamUngetChar(stream, c);
}

namespace {

// A token with a package qualifier: KEYWORD for a leading colon, otherwise the
// package named before the first colon.
Node* qualifiedSymbol(Token& token) {
  // For "pkg::x", colon is 3 and colons is 2; the text is cut at the colon to "pkg", and x is
  // interned there. "pkg:x" must find x external, and ":x" becomes a keyword. Three or more
  // colons, or nothing after them, is an error.
  char* text = token.text;
  int colon = token.colon;
  if (text[colon + 1] == 0) signalError("zero length name after ':'");
  int colons = 1;
  while (text[colon + colons] == ':') ++colons;
  if (colons > 2) signalError("too many :'s");
  const char* name = text + colon + colons;
  if (*name == 0) signalError("zero length name after ':'");
  if (colon == 0) return internSymbol(name, keywordPackage);
  text[colon] = 0;
  Node* package = findPackage(text);
  if (package == NIL) signalError("package not found", makeString(text));
  if (colons == 2) return internSymbol(name, package);
  Node* symbol = NIL;
  if (findSymbol(name, package, symbol) != EXTERNAL) {
    signalError("external symbol not found", makeString(name));
  }
  return symbol;
}

}  // namespace

Node* readSymbolOrNumber(Node* stream) {
  Token token;
  readToken(stream, token);
  // Under *READ-SUPPRESS* the token is consumed and NIL is returned, so no symbol is interned and
  // no package is looked up.
  if (readSuppressed()) return NIL;
  if (token.colon != NO_COLON) return qualifiedSymbol(token);
  // An escaped token is never a number, so \1 or |1| reads as a symbol.
  if (!token.escaped) {
    Node* number = parseNumberToken(token.text);
    if (number != NIL) return number;
  }
  Node* package = currentPackage();
  // Without a live current package, an unqualified token reads as NIL.
  return isLivePackage(package) ? internSymbol(token.text, package) : NIL;
}

void initReadtable() {
  Node* table = NIL;
  Protect p(table);
  // The readtable has one slot per 8-bit code, 0 to 255, and is stored in *READTABLE* once filled.
  table = makeArray(256);
  const auto set = [&table](int code, Node* entry) { setSlot(table, code, entry); };
  for (int c : {'\t', '\n', '\f', '\r', ' '}) set(c, sym::K_WHITE_SPACE);
  for (const char* s = "!$%&*+-./:<=>?@[]^_{}~"; *s; ++s) set(*s, sym::K_CONSTITUENT);
  for (int c = '0'; c <= '9'; ++c) set(c, sym::K_CONSTITUENT);
  for (int c = 'A'; c <= 'Z'; ++c) set(c, sym::K_CONSTITUENT);
  for (int c = 'a'; c <= 'z'; ++c) set(c, sym::K_CONSTITUENT);
  for (int c = 128; c <= 254; ++c) set(c, sym::K_CONSTITUENT);
  set('\\', sym::K_SESCAPE);
  set('|', sym::K_MESCAPE);
  // The macro characters, in the order of their functions in the primitive table.
  const char macros[] = "#'\"`,();";
  // '#' is non-terminating and the other seven are terminating macros. Each entry pairs the kind
  // with the primitive at the same index as the character's place in the string.
  for (int i = 0; i < 8; ++i) {
    set(macros[i], cons(i == 0 ? sym::K_NMACRO : sym::K_TMACRO, primitiveNode(i)));
  }
  setSymValue(sym::READTABLE, table);
}

static Node* primRead() {
  // The stream argument is optional and goes through the stream designator when absent.
  // eof-error-p defaults to T and eof-value to NIL.
  Node* stream = moreArgs() ? nextStreamArg(false) : streamDesignator(NIL, false);
  Node* eofError = optionalArg(symT);
  Node* eofValue = optionalArg(NIL);
  optionalArg(NIL);  // recursive-p: accepted and ignored
  noMoreArgs();
  Node* object = NIL;
  if (readNextObject(stream, object)) return object;
  // At end of input READ signals an error when eof-error-p is non-NIL. Otherwise it returns
  // eof-value.
  if (eofError != NIL) signalError("end of file on read");
  return eofValue;
}

const PrimitiveRow primitiveRows[] = {
    {192, "READ", KIND_SUBR, primRead},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
