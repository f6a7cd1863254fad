// Constructors of every node type, and the type names of TYPE-OF.
#include <cstring>
#include <string>

#include "memory/memory.h"
#include "memory/protect.h"
#include "memory/registry.h"

namespace koral {

// Both arguments are protected because allocNode may collect, which would otherwise reclaim or
// miss them before they are stored in the new pair.
Node* cons(Node* a, Node* d) {
  Protect p(a, d);
  Node* n = allocNode(CONS);
  n->car = a;
  n->cdr = d;
  return n;
}

Node* list2(Node* a, Node* b) {
  // Only a needs protecting: b and c go straight into the next constructor, and the new tail goes
  // straight into cons, which protects its own arguments.
  Protect p(a);
  Node* tail = cons(b, NIL);
  return cons(a, tail);
}

Node* list3(Node* a, Node* b, Node* c) {
  Protect p(a);
  Node* tail = list2(b, c);
  return cons(a, tail);
}

Node* list4(Node* a, Node* b, Node* c, Node* d) {
  Protect p(a);
  Node* tail = list3(b, c, d);
  return cons(a, tail);
}

Node* makePair(NodeType type, Node* a, Node* d) {
  Node* n = cons(a, d);
  // Overwrites all of bits with the given pair type, so the result carries no flag bits left by
  // cons.
  n->bits = type;
  return n;
}

Node* makeFlonum(double x) {
  Node* n = allocNode(FLONUM);
  n->flonum = x;
  return n;
}

Node* makeCharacter(int code) {
  if (code < 0 || code > 255) memoryError("character code out of range", makeFixnum(code));
  // Characters are never allocated: code 65, for instance, gives the node at offset 65 in the
  // second segment, so equal codes always give the same node.
  return firstSegment()->next->nodes() + code;
}

Node* makeStringOfLength(uint32_t n) {
  Node* s = allocVector(STRING, n);
  setStringChar(s, n, 0);
  return s;
}

// Copied first because the source bytes may lie in a body that the allocation moves.
Node* makeStringFromBytes(const char* bytes, uint32_t n) {
  // The source may lie in a body that the allocation moves.
  std::string copy(bytes, n);
  Node* s = makeStringOfLength(n);
  memcpy(stringBytes(s), copy.data(), n);
  return s;
}

Node* makeString(const char* text) { return makeStringFromBytes(text, uint32_t(strlen(text))); }

Node* makeBignum(uint32_t digits) { return allocVector(BIGNUM, digits); }

Node* makeSymbol(const char* name) {
  // The name is protected while the symbol's body is allocated, since that allocation may collect.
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
  // The low bits of kind choose SUBR or FSUBR; the SUBR_MULTIPLE_VALUES flag is kept as 1 or 0 in
  // the pushback field.
  Node* n = allocNode(NodeType(kind & TYPE_MASK));
  n->handler = handler;
  n->index = uint16_t(index);
  n->pushback = (kind & SUBR_MULTIPLE_VALUES) ? 1 : 0;
  return n;
}

Node* makeFileStream(int index, uint8_t flags) {
  Node* n = allocNode(FILE_STREAM);
  n->fileIndex = index;
  n->pushback = 0;
  n->streamFlags = flags;
  // A file stream's cdr is set to a null pointer, not NIL.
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
  // One slot more than asked for: slot 0 holds the class, the n fields follow; makeStruct does the
  // same with its type.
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
  // The package is protected while its two bucket arrays are allocated and attached.
  Protect p(pkg);
  Node* internal = makeArray(PACKAGE_BUCKETS);
  setSlot(pkg, PK_INTERNAL, internal);
  Node* external = makeArray(PACKAGE_BUCKETS);
  setSlot(pkg, PK_EXTERNAL, external);
  return pkg;
}

}  // namespace koral
