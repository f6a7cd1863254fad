// The heap cell behind every KORAL value, and the constructors that make them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace koral {

enum NodeType : uint8_t {
  FREE = 0,
  SUBR = 1,
  FSUBR = 2,
  FIXNUM = 4,
  FLONUM = 5,
  STRING = 6,
  FILE_STREAM = 7,
  CHARACTER = 8,
  BIGNUM = 9,
  CONS = 10,
  COMPLEX = 11,
  RATIO = 12,
  UNNAMED_STREAM = 13,
  SYMBOL = 17,
  OBJECT = 18,
  ARRAY = 19,
  CLOSURE = 20,
  STRUCT = 21,
  PACKAGE = 23,
};

constexpr uint8_t TYPE_MASK = 31;
constexpr uint8_t MARK_BIT = 32;
constexpr uint8_t CAR_BIT = 64;
// Types from CONS up to this one hold two node pointers (car and cdr).
constexpr uint8_t LAST_PAIR_TYPE = 15;
// Types with this bit set (SYMBOL and above) have a body of node slots.
constexpr uint8_t SLOT_BODY_BIT = 16;

// Symbol flag bits.
constexpr uint8_t SYM_SPECIAL = 1;
constexpr uint8_t SYM_CONSTANT = 2;

// FILE-STREAM flag bits.
constexpr uint8_t SF_LAST_READ = 1;
constexpr uint8_t SF_LAST_WRITE = 2;
constexpr uint8_t SF_READABLE = 4;
constexpr uint8_t SF_WRITABLE = 8;
constexpr uint8_t SF_BINARY = 16;
constexpr uint8_t SF_UNSIGNED = 32;

// SUBR/FSUBR kind flag: the primitive sets multiple values itself.
constexpr int SUBR_MULTIPLE_VALUES = 32;

struct Node;
using Handler = Node* (*)();
using Word = uintptr_t;  // one VectorSpace word: a Node pointer's width

// One fixed-size record for every type. Field use by type:
//   pairs (CONS COMPLEX RATIO UNNAMED-STREAM): car, cdr
//   vector types (STRING BIGNUM SYMBOL OBJECT ARRAY CLOSURE STRUCT PACKAGE): size, body
//   FIXNUM: fixnum; CHARACTER: code; FLONUM: flonum
//   SUBR/FSUBR: handler, index, mvFlag
//   FILE-STREAM: fileIndex, pushback, streamFlags, column
struct Node {
  uint8_t bits;         // NodeType in bits 0-4, collector bits 5 and 6
  uint8_t symbolFlags;  // SYMBOL only
  uint8_t pushback;     // FILE-STREAM pushed-back character; SUBR multiple-values flag
  uint8_t streamFlags;  // FILE-STREAM flags
  union {
    int32_t fixnum;
    int32_t code;
    uint32_t size;
    int32_t fileIndex;
  };
  union {
    Node* car;
    Node** slots;
    char* chars;
    uint16_t* bigWords;  // sign word, then digits
    double flonum;
    Handler handler;
  };
  union {
    Node* cdr;
    uint16_t index;   // SUBR/FSUBR table index
    uint16_t column;  // FILE-STREAM column or element size
  };
};
static_assert(sizeof(Node) == 24, "Node must stay three words");

inline NodeType typeOfNode(const Node* n) { return NodeType(n->bits & TYPE_MASK); }
inline bool isType(const Node* n, NodeType t) { return (n->bits & TYPE_MASK) == t; }
inline bool isPairType(uint8_t type) { return type >= CONS && type <= LAST_PAIR_TYPE; }
inline bool hasSlotBody(const Node* n) { return n->bits & SLOT_BODY_BIT; }
// STRING and BIGNUM bodies hold bytes and digits; the other vector types slots.
inline bool hasBody(const Node* n) {
  return hasSlotBody(n) || isType(n, STRING) || isType(n, BIGNUM);
}

// The static NIL node and the unbound marker.
extern Node nilNode;
#define NIL (&::koral::nilNode)
extern Node* unboundMarker;
extern Node* symT;

inline bool isNil(const Node* n) { return n == NIL; }
inline bool consp(const Node* n) { return isType(n, CONS); }
inline bool symbolp(const Node* n) { return isType(n, SYMBOL); }
inline bool fixnump(const Node* n) { return isType(n, FIXNUM); }
inline bool stringp(const Node* n) { return isType(n, STRING); }
inline bool listp(const Node* n) { return n == NIL || consp(n); }

inline Node* car(const Node* n) { return n->car; }
inline Node* cdr(const Node* n) { return n->cdr; }
inline void setCar(Node* n, Node* v) { n->car = v; }
inline void setCdr(Node* n, Node* v) { n->cdr = v; }

// Body access. Nodes never move but their bodies do: any allocation may
// collect and compact VectorSpace. Bodies are read and written only through
// these accessors. A setter takes the value as an argument, so whatever
// allocation computes the value has finished before the body's address is
// taken. A pointer from stringText, stringBytes or bigDigits is valid only
// until the next allocation. The checked build (KORAL_CHECKED) verifies the
// node's type, that it is not free and that the index is inside the body.
#ifdef KORAL_CHECKED
void checkSlotAccess(const Node* n, uint32_t i);
void checkStringAccess(const Node* n, uint32_t i);
void checkBignumAccess(const Node* n, uint32_t i);
#else
inline void checkSlotAccess(const Node*, uint32_t) {}
inline void checkStringAccess(const Node*, uint32_t) {}
inline void checkBignumAccess(const Node*, uint32_t) {}
#endif

inline Node* slot(const Node* n, uint32_t i) {
  checkSlotAccess(n, i);
  return n->slots[i];
}
inline void setSlot(Node* n, uint32_t i, Node* value) {
  checkSlotAccess(n, i);
  n->slots[i] = value;
}
// Copies `count` slots between bodies (which may be the same body).
void moveSlots(Node* to, uint32_t toIndex, const Node* from, uint32_t fromIndex, uint32_t count);

// A string's characters; index `size` holds the terminating NUL.
inline char stringChar(const Node* s, uint32_t i) {
  checkStringAccess(s, i);
  return s->chars[i];
}
inline void setStringChar(Node* s, uint32_t i, char c) {
  checkStringAccess(s, i);
  s->chars[i] = c;
}
inline const char* stringText(const Node* s) {
  checkStringAccess(s, 0);
  return s->chars;
}
inline char* stringBytes(Node* s) {
  checkStringAccess(s, 0);
  return s->chars;
}

// A bignum's words: the sign word, then `size` digits, most significant first.
inline uint16_t bigWord(const Node* b, uint32_t i) {
  checkBignumAccess(b, i);
  return b->bigWords[i];
}
inline void setBigWord(Node* b, uint32_t i, uint16_t w) {
  checkBignumAccess(b, i);
  b->bigWords[i] = w;
}

// Symbol slots.
enum SymbolSlot { SYM_VALUE = 0, SYM_FUNCTION = 1, SYM_PLIST = 2, SYM_NAME = 3, SYM_PACKAGE = 4 };
inline Node* symValue(const Node* s) { return slot(s, SYM_VALUE); }
inline Node* symFunction(const Node* s) { return slot(s, SYM_FUNCTION); }
inline Node* symPlist(const Node* s) { return slot(s, SYM_PLIST); }
inline Node* symName(const Node* s) { return slot(s, SYM_NAME); }
inline Node* symPackage(const Node* s) { return slot(s, SYM_PACKAGE); }
inline void setSymValue(Node* s, Node* v) { setSlot(s, SYM_VALUE, v); }
inline void setSymFunction(Node* s, Node* v) { setSlot(s, SYM_FUNCTION, v); }
inline void setSymPlist(Node* s, Node* v) { setSlot(s, SYM_PLIST, v); }
inline void setSymPackage(Node* s, Node* v) { setSlot(s, SYM_PACKAGE, v); }
inline const char* symbolNameText(const Node* s) { return stringText(symName(s)); }
inline bool isSpecial(const Node* s) { return s->symbolFlags & SYM_SPECIAL; }
inline bool isConstant(const Node* s) { return s->symbolFlags & SYM_CONSTANT; }

// Closure slots.
enum ClosureSlot {
  CL_NAME = 0,
  CL_KIND = 1,
  CL_REQUIRED = 2,
  CL_OPTIONAL = 3,
  CL_REST = 4,
  CL_KEYS = 5,
  CL_AUX = 6,
  CL_BODY = 7,
  CL_ENV = 8,
  CL_FENV = 9,
  CL_LAMBDA_LIST = 10,
  CLOSURE_SIZE = 11
};

// Package slots.
enum PackageSlot {
  PK_INTERNAL = 0,
  PK_EXTERNAL = 1,
  PK_SHADOWING = 2,
  PK_USES = 3,
  PK_USED_BY = 4,
  PK_NAMES = 5,
  PACKAGE_SIZE = 6
};
constexpr int PACKAGE_BUCKETS = 199;

// Words a body of the given type and size occupies in VectorSpace.
inline size_t bodyWords(NodeType type, uint32_t size) {
  if (type == STRING) return (size + sizeof(Word)) / sizeof(Word);
  if (type == BIGNUM) return (2 * size_t(size) + 2 + sizeof(Word) - 1) / sizeof(Word);
  return size;
}

// Constructors. Exhaustion is reported by the allocator; none returns NIL on failure.
Node* cons(Node* a, Node* d);
// A two-pointer node of another pair type (RATIO, COMPLEX), made like a cons.
Node* makePair(NodeType type, Node* a, Node* d);
Node* makeFixnum(int32_t n);
Node* makeFlonum(double x);
Node* makeCharacter(int code);
Node* makeString(const char* text);
Node* makeStringOfLength(uint32_t n);
Node* makeStringFromBytes(const char* bytes, uint32_t n);
Node* makeBignum(uint32_t digits);
Node* makeSymbol(const char* name);
Node* makeSubr(Handler handler, int kind, int index);
Node* makeFileStream(int index, uint8_t flags);
Node* makeUnnamedStream();
Node* makeObject(Node* cls, uint32_t n);
Node* makeClosure(Node* name, Node* kind, Node* environment, Node* functionEnvironment);
Node* makeStruct(Node* type, uint32_t n);
Node* makeArray(uint32_t n);
Node* makePackage();

// Short lists; every argument stays protected while the cells are made.
Node* list2(Node* a, Node* b);
Node* list3(Node* a, Node* b, Node* c);
Node* list4(Node* a, Node* b, Node* c, Node* d);

// The shared fixnum for -127..254 (no allocation), used on hot paths.
Node* sharedFixnum(int32_t n);
inline bool isSharedFixnumValue(int32_t n) { return n > -128 && n < 255; }

}  // namespace koral
