// The # macro character: the character after # selects the syntax.
#include <cstring>

#include "eval/equality.h"
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/reader.h"
#include "io/reader_internal.h"
#include "io/streams.h"
#include "types/numbers.h"
#include "types/structures.h"

namespace koral {

namespace {

// After blanks, "(" and the objects up to the matching ")".
Node* readElementList(Node* stream) {
  Node* item = NIL;
  Protect p(stream, item);
  ListBuilder list;
  // `#( pushes its paren back before calling, and #S expects one to follow; in both cases the
  // first non-blank character must be that paren, or an error is signalled.`
  if (skipBlanks(stream) != '(') signalError("expecting an open paren");
  for (;;) {
    int c = skipBlanks(stream);
    // `Only the matching close paren ends the list; nested lists are taken whole by readStep
    // through the list macro, so their parens never reach this test.`
    if (c == ')') return list.result();
    if (c < 0) eofInExpression();
    // `The taken character is pushed back so readStep sees the whole object; a step that yields
    // nothing, such as a comment or a failed #+ test, adds no element.`
    streamUngetChar(stream, c);
    if (readStep(stream, item) != StepResult::Object) continue;
    list.add(item);
  }
}

Node* readVector(Node* stream) {
  Node* elements = NIL;
  // `Protected so the element list survives the allocation made by makeArray below.`
  Protect p(elements);
  elements = readElementList(stream);
  uint32_t n = 0;
  // `The list is counted first so the array gets exactly that size; for #(a b c), n is 3 and slots
  // 0, 1 and 2 receive a, b and c as elements is walked forward.`
  for (Node* e = elements; consp(e); e = cdr(e)) ++n;
  Node* vector = makeArray(n);
  for (uint32_t i = 0; i < n; ++i, elements = cdr(elements)) setSlot(vector, i, car(elements));
  return vector;
}

Node* readStructureSyntax(Node* stream) {
  Node* list = readElementList(stream);
  // `Under *READ-SUPPRESS* the elements are still read, to consume their text, but no structure is
  // built.`
  return readSuppressed() ? NIL : readStructure(list);
}

Node* readEvaluated(Node* stream) {
  Node* form = NIL;
  Protect p(form);
  // `When the step yields no object, NIL is evaluated instead.`
  if (readStep(stream, form) != StepResult::Object) form = NIL;
  // `The form is evaluated at read time and its value becomes the object read; under suppression
  // nothing is evaluated.`
  return readSuppressed() ? NIL : evalForm(form);
}

Node* readComplex(Node* stream) {
  Node* parts = NIL;
  Protect p(parts);
  if (readStep(stream, parts) != StepResult::Object) parts = NIL;
  if (readSuppressed()) return NIL;
  // `The form must be a proper list of exactly two elements: #C(1 2) gives real part 1 and
  // imaginary part 2, while (1), (1 2 3) or a non-list is rejected.`
  if (!consp(parts) || !consp(cdr(parts)) || cdr(cdr(parts)) != NIL) {
    signalError("bad complex number specification", parts);
  }
  return makeComplex(car(parts), car(cdr(parts)));
}

constexpr int CHARACTER_NAME_LIMIT = 99;

// The code a character name longer than one character stands for.
int namedCharacterCode(const char* written, int length) {
  char name[CHARACTER_NAME_LIMIT + 1];
  // `Copies the text with its terminator (hence i <= length), folding lower-case ASCII letters to
  // upper case so names match in any case.`
  for (int i = 0; i <= length; ++i) {
    name[i] = written[i] >= 'a' && written[i] <= 'z' ? char(written[i] - 'a' + 'A') : written[i];
  }
  const char* rest = name;
  int code = 0;
  // `An M- prefix adds 128 to the code of what follows, so M-Space gives 128 + 32 = 160.`
  if (std::strncmp(rest, "M-", 2) == 0) {
    code = 128;
    rest += 2;
  }
  if (std::strcmp(rest, "NEWLINE") == 0) return code + 10;
  if (std::strcmp(rest, "SPACE") == 0) return code + 32;
  if (std::strcmp(rest, "RUBOUT") == 0) return code + 127;
  // `A single character after the prefix stands for itself and is taken from the unfolded text, so
  // its case is kept: M-a gives 128 + 97 = 225.`
  if (std::strlen(rest) == 1) return code + (written[length - 1] & 255);
  // `The control character comes from the folded text, so C-a and C-A both give 65 % 32 = 1.`
  if (std::strncmp(rest, "C-", 2) == 0 && std::strlen(rest) == 3) {
    return code + (rest[2] & 255) % 32;
  }
  signalError("unknown character name", makeString(name));
}

Node* readCharacter(Node* stream) {
  char name[CHARACTER_NAME_LIMIT + 1];
  int length = 0;
  int c = streamGetChar(stream);
  if (c >= 0) name[length++] = char(c);
  while (c >= 0 && length < CHARACTER_NAME_LIMIT) {
    c = streamGetChar(stream);
    if (c < 0) break;
    // `Further characters are kept only while they are constituents, backslash or bar; a
    // terminating character is pushed back for the next read.`
    if (readtableEntry(c) != sym::K_CONSTITUENT && c != '\\' && c != '|') {
      streamUngetChar(stream, c);
      break;
    }
    name[length++] = char(c);
  }
  name[length] = 0;
  if (readSuppressed()) return NIL;
  // `One character stands for itself; longer text is a name resolved by namedCharacterCode, as
  // #\Newline gives 10.`
  if (length <= 1) return makeCharacter(name[0] & 255);
  return makeCharacter(namedCharacterCode(name, length));
}

Node* readRadixSpecified(Node* stream, int firstDigit) {
  // `The digit after # starts the radix and at most one more digit may follow, so #16r gives 16;
  // then R or r must come and the radix must lie in 2..36, the range digitWeight covers.`
  int radix = firstDigit - '0';
  int c = streamGetChar(stream);
  if (c >= '0' && c <= '9') {
    radix = radix * 10 + c - '0';
    c = streamGetChar(stream);
  }
  if ((c != 'R' && c != 'r') || radix < 2 || radix > 36) signalError("bad radix specifier");
  return readRadixNumber(stream, radix);
}

// Block comment: up to the matching |#, with nesting; end of input ends it.
void skipBlockComment(Node* stream) {
  // `depth counts open #| pairs: #| raises it, |# lowers it, and the comment ends at zero, so #| a
  // #| b |# c |# is one comment.`
  int depth = 1;
  for (int c = streamGetChar(stream); c >= 0; c = streamGetChar(stream)) {
    // `pair is the character that would complete a delimiter begun by c; on a mismatch the
    // lookahead is pushed back because it may itself begin one, as in ||#.`
    int pair = c == '|' ? '#' : c == '#' ? '|' : 0;
    if (pair == 0) continue;
    int next = streamGetChar(stream);
    if (next != pair) {
      streamUngetChar(stream, next);
    } else if (c == '#') {
      ++depth;
    } else if (--depth == 0) {
      return;
    }
  }
}

bool featureHolds(Node* expression) {
  // `An atom holds when it is in *FEATURES*; (not x) inverts x, and any other form is an error.`
  if (!consp(expression)) {
    return memq(expression, systemValue(sym::FEATURES));
  }
  Node* op = car(expression);
  Node* args = cdr(expression);
  if (op == sym::T_AND || op == sym::T_OR) {
    bool isAnd = op == sym::T_AND;
    for (; consp(args); args = cdr(args)) {
      // `AND stops at the first false argument and OR at the first true one; with no arguments,
      // (and) holds and (or) does not.`
      if (featureHolds(car(args)) != isAnd) return !isAnd;
    }
    return isAnd;
  }
  if (op == sym::T_NOT && consp(args)) return !featureHolds(car(args));
  signalError("bad feature", expression);
}

// `#+ succeeds when the feature holds, #- when it does not.`
bool featureTest(Node* expression, int sign) { return featureHolds(expression) == (sign == '+'); }

// #+ and #-: the next object is read normally when the feature test holds, else
// read with *READ-SUPPRESS* bound to T and dropped.
Node* readConditional(Node* stream, int sign) {
  Protect p(stream);
  if (featureTest(readRequiredObject(stream), sign)) {
    return readResult(readRequiredObject(stream));
  }
  // `The skipped object is read with *READ-SUPPRESS* bound to T, so the macros consume its text
  // without building or evaluating anything; unwinding to the mark restores the earlier binding.`
  Node* mark = dynamicBindings;
  bindSpecial(sym::READ_SUPPRESS, symT);
  readRequiredObject(stream);
  unwindBindings(mark);
  return NIL;
}

Node* readUninterned(Node* stream) {
  Token token;
  readToken(stream, token);
  return makeSymbol(token.text);
}

}  // namespace

static Node* readMacroDispatch() {
  Node* stream = macroStreamArg();
  // `The character after # chooses the handler, and each object a handler returns is wrapped by
  // readResult into a one-element list.`
  int c = streamGetChar(stream);
  switch (c) {
    case '\'':
      // `#'x reads as (FUNCTION x).`
      return wrapNextObject(sym::FUNCTION, stream);
    case '(':
      // `The paren is pushed back because readElementList takes it itself.`
      streamUngetChar(stream, c);
      return readResult(readVector(stream));
    case '.':
      return readResult(readEvaluated(stream));
    case 'B':
    case 'b':
      return readResult(readRadixNumber(stream, 2));
    case 'O':
    case 'o':
      return readResult(readRadixNumber(stream, 8));
    case 'D':
    case 'd':
      return readResult(readRadixNumber(stream, 10));
    case 'X':
    case 'x':
      return readResult(readRadixNumber(stream, 16));
    case 'S':
    case 's':
      return readResult(readStructureSyntax(stream));
    case '\\':
      return readResult(readCharacter(stream));
    case ':':
      return readResult(readUninterned(stream));
    case '|':
      skipBlockComment(stream);
      // `A block comment returns NIL: nothing was read.`
      return NIL;
    case 'C':
    case 'c':
      return readResult(readComplex(stream));
    case '+':
    case '-':
      // `The sign character is passed on so featureTest can tell #+ from #-.`
      return readConditional(stream, c);
  }
  // `A digit starts #nR syntax; any other character, and end of input, is an error.`
  if (c >= '0' && c <= '9') return readResult(readRadixSpecified(stream, c));
  if (c < 0) signalError("illegal character after #");
  signalError("illegal character after #", makeCharacter(c));
}

const PrimitiveRow primitiveRows[] = {
    {0, nullptr, KIND_SUBR, readMacroDispatch},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
