// The PrimitiveTable: every built-in function and special form, by index.
#pragma once

#include "memory/node.h"

namespace koral {

constexpr int KIND_SUBR = 1;
constexpr int KIND_FSUBR = 2;
constexpr int KIND_MV = 32;

struct PrimitiveEntry {
  const char* name;  // null for the unnamed entries 0 to 16
  int kind;
  Handler handler;
};

extern const PrimitiveEntry primitiveTable[];
extern const int primitiveCount;  // entries before the end record
// The image format number: (entries + end record) * 12 + 1.
int imageFormatNumber();

// Interns every named entry in the current package and defines it.
void definePrimitives();
void definePrimitive(const char* name, int kind, Handler handler, int index);
// The SUBR node for an unnamed entry (reader macros, built-in methods).
Node* primitiveNode(int index);

Node* primNotImplemented();  // signals "function not implemented"

}  // namespace koral
