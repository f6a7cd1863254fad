// Constructors of every node type, and the type names of TYPE-OF.
#include <cstring>
#include <string>

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "memory/memory.h"
#include "types/numbers.h"

namespace koral {

Node* cons(Node* a, Node* d) {
  Protect p(a, d);
  Node* n = allocNode(CONS);
  n->car = a;
  n->cdr = d;
  return n;
}

Node* makePair(NodeType type, Node* a, Node* d) {
  Node* n = cons(a, d);
  n->bits = type;
  return n;
}

Node* makeFlonum(double x) {
  Node* n = allocNode(FLONUM);
  n->flonum = x;
  return n;
}

Node* makeCharacter(int code) {
  if (code < 0 || code > 255) signalError("character code out of range", makeFixnum(code));
  return firstSegment()->next->nodes() + code;
}

Node* makeStringOfLength(uint32_t n) {
  Node* s = allocVector(STRING, n);
  setStringChar(s, n, 0);
  return s;
}

Node* makeStringFromBytes(const char* bytes, uint32_t n) {
  // The source may lie in a body that the allocation moves.
  std::string copy(bytes, n);
  Node* s = makeStringOfLength(n);
  memcpy(stringBytes(s), copy.data(), n);
  return s;
}

Node* makeString(const char* text) { return makeStringFromBytes(text, uint32_t(strlen(text))); }

Node* makeBignum(uint32_t digits) { return allocVector(BIGNUM, digits); }

namespace {

int64_t gcdOf(int64_t a, int64_t b) {
  while (b != 0) {
    int64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

}  // namespace

// A normalised rational: lowest terms, the sign on the numerator, a
// denominator above 1, or an integer when the denominator divides evenly.
// The denominator is not zero.
Node* makeRatio(Node* numerator, Node* denominator) {
  if (!fixnump(numerator) || !fixnump(denominator))
    return makeRatioOf(integerValue(numerator), integerValue(denominator));
  int64_t a = numerator->fixnum;
  int64_t b = denominator->fixnum;
  if (a == 0) return makeFixnum(0);
  if (b < 0) {
    a = -a;
    b = -b;
  }
  int64_t g = gcdOf(a < 0 ? -a : a, b);
  a /= g;
  b /= g;
  if (b == 1) return makeInteger(a);
  // Either part may be 2^31, negated from the most negative fixnum.
  Node* num = makeInteger(a);
  Protect p(num);
  Node* den = makeInteger(b);
  return makePair(RATIO, num, den);
}

Node* makeComplex(Node* real, Node* imaginary) {
  Protect p(real, imaginary);
  if (!isRationalNumber(real) || !isRationalNumber(imaginary)) {
    if (!isType(real, FLONUM)) real = makeFlonum(realToDouble(real));
    if (!isType(imaginary, FLONUM)) imaginary = makeFlonum(realToDouble(imaginary));
  } else if (fixnump(imaginary) && imaginary->fixnum == 0) {
    return real;
  }
  return makePair(COMPLEX, real, imaginary);
}

Node* makeComplex(double real, double imaginary) {
  Node* re = makeFlonum(real);
  Protect p(re);
  Node* im = makeFlonum(imaginary);
  return makePair(COMPLEX, re, im);
}

Node* makeSymbol(const char* name) {
  Node* pname = makeString(name);
  Protect p(pname);
  Node* s = allocVector(SYMBOL, 5);
  setSlot(s, SYM_VALUE, unboundMarker);
  setSlot(s, SYM_FUNCTION, unboundMarker);
  setSlot(s, SYM_NAME, pname);
  s->symbolFlags = 0;
  return s;
}

Node* makeSubr(Handler handler, int kind, int index) {
  Node* n = allocNode(NodeType(kind & TYPE_MASK));
  n->handler = handler;
  n->index = uint16_t(index);
  n->pushback = (kind & 32) ? 1 : 0;
  return n;
}

Node* makeFileStream(int index, uint8_t flags) {
  Node* n = allocNode(FILE_STREAM);
  n->fileIndex = index;
  n->pushback = 0;
  n->streamFlags = flags;
  n->cdr = nullptr;
  n->column = 0;
  return n;
}

Node* makeUnnamedStream() {
  Node* n = allocNode(UNNAMED_STREAM);
  n->car = NIL;
  n->cdr = NIL;
  return n;
}

Node* makeObject(Node* cls, uint32_t n) {
  Node* o = allocVector(OBJECT, n + 1);
  setSlot(o, 0, cls);
  return o;
}

Node* makeClosure(Node* name, Node* kind, Node* environment, Node* functionEnvironment) {
  Node* c = allocVector(CLOSURE, CLOSURE_SIZE);
  setSlot(c, CL_NAME, name);
  setSlot(c, CL_KIND, kind);
  setSlot(c, CL_ENV, environment);
  setSlot(c, CL_FENV, functionEnvironment);
  return c;
}

Node* makeStruct(Node* type, uint32_t n) {
  Node* s = allocVector(STRUCT, n + 1);
  setSlot(s, 0, type);
  return s;
}

Node* makeArray(uint32_t n) { return allocVector(ARRAY, n); }

Node* makePackage() {
  Node* pkg = allocVector(PACKAGE, PACKAGE_SIZE);
  Protect p(pkg);
  Node* internal = makeArray(PACKAGE_BUCKETS);
  setSlot(pkg, PK_INTERNAL, internal);
  Node* external = makeArray(PACKAGE_BUCKETS);
  setSlot(pkg, PK_EXTERNAL, external);
  return pkg;
}

double realToDouble(Node* number) {
  switch (typeOfNode(number)) {
    case FIXNUM:
      return number->fixnum;
    case FLONUM:
      return number->flonum;
    case BIGNUM:
      return bignumToDouble(integerValue(number));
    case RATIO:
      return ratioToDouble(number);
    default:
      signalError("not a number", number);
  }
}

Node* typeOf(Node* n) {
  switch (typeOfNode(n)) {
    case SUBR:
      return sym::T_SUBR;
    case FSUBR:
      return sym::T_FSUBR;
    case FIXNUM:
      return sym::T_FIXNUM;
    case FLONUM:
      return sym::T_FLONUM;
    case STRING:
      return sym::T_STRING;
    case FILE_STREAM:
      return sym::T_FILE_STREAM;
    case CHARACTER:
      return sym::T_CHARACTER;
    case BIGNUM:
      return sym::T_BIGNUM;
    case CONS:
      return sym::T_CONS;
    case COMPLEX:
      return sym::T_COMPLEX;
    case RATIO:
      return sym::T_RATIO;
    case UNNAMED_STREAM:
      return sym::T_UNNAMED_STREAM;
    case SYMBOL:
      return n == NIL ? sym::T_LIST : sym::T_SYMBOL;
    case OBJECT:
      return sym::T_OBJECT;
    case ARRAY:
      return sym::T_ARRAY;
    case CLOSURE:
      return sym::T_CLOSURE;
    case STRUCT:
      return slot(n, 0);
    case PACKAGE:
      return sym::T_PACKAGE;
    default:
      signalError("bad node type", n);
  }
}

int typeCodeOf(Node* s) {
  static const struct {
    Node** symbol;
    int code;
  } table[] = {
      {&sym::T_CONS, CONS},
      {&sym::T_LIST, CONS},
      {&sym::T_ARRAY, ARRAY},
      {&sym::T_STRING, STRING},
      {&sym::T_SYMBOL, SYMBOL},
      {&sym::T_SUBR, SUBR},
      {&sym::T_FSUBR, FSUBR},
      {&sym::T_FIXNUM, FIXNUM},
      {&sym::T_FLONUM, FLONUM},
      {&sym::T_RATIO, RATIO},
      {&sym::T_BIGNUM, BIGNUM},
      {&sym::T_OBJECT, OBJECT},
      {&sym::T_FILE_STREAM, FILE_STREAM},
      {&sym::T_CLOSURE, CLOSURE},
      {&sym::T_CHARACTER, CHARACTER},
      {&sym::T_UNNAMED_STREAM, UNNAMED_STREAM},
      {&sym::T_STRUCT, STRUCT},
      {&sym::T_COMPLEX, COMPLEX},
      {&sym::T_PACKAGE, PACKAGE},
  };
  if (s == symT) return -1;
  for (const auto& entry : table)
    if (*entry.symbol == s) return entry.code;
  return 0;
}

Node* primTypeOf() {
  Node* x = nextArg();
  noMoreArgs();
  return typeOf(x);
}

}  // namespace koral
