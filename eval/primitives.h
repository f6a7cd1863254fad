// The primitive registry: every built-in function and special form, by index.
// Each file that implements primitives registers its own rows.
#pragma once

#include <array>
#include <span>
#include <string>

#include "memory/node.h"

namespace koral {

constexpr int KIND_SUBR = 1;
constexpr int KIND_FSUBR = 2;
constexpr int KIND_MV = SUBR_MULTIPLE_VALUES;

// Entries 0 to 452. An entry's index names the primitive in workspace images
// and never changes.
constexpr int PRIMITIVE_COUNT = 453;

// Indices of the special forms that the tag body runner recognises.
enum PrimitiveIndex : int {
  PRIM_IF = 124,
  PRIM_PROGN = 129,
  PRIM_GO = 130,
  PRIM_RETURN = 131,
  PRIM_WHEN = 257,
  PRIM_UNLESS = 258,
};

struct PrimitiveRow {
  int index;
  const char* name;  // null for the unnamed entries 0 to 16
  int kind;
  Handler handler;
};

// Rows by index. The rows are not copied: they must outlive the registry.
class PrimitiveRegistry {
 public:
  void add(std::span<const PrimitiveRow> rows);
  // What is wrong with the first faulty index, or "" when every index from 0
  // to PRIMITIVE_COUNT - 1 is registered exactly once.
  std::string problem() const;
  const PrimitiveRow& operator[](int index) const { return *rows_[index]; }

 private:
  std::array<const PrimitiveRow*, PRIMITIVE_COUNT> rows_{};
  std::string problem_;  // the first doubled or out-of-range index
};

const PrimitiveRegistry& primitiveRegistry();

// Adds a file's rows to the registry during static initialisation: each file
// that implements primitives defines one at namespace scope.
struct PrimitiveRegistration {
  explicit PrimitiveRegistration(std::span<const PrimitiveRow> rows);
};

// A fatal error unless every index is registered exactly once; run at
// start-up, before any entry is used.
void checkPrimitives();
inline const PrimitiveRow& primitive(int index) { return primitiveRegistry()[index]; }

// The image format number: (entries + end record) * 12 + 1.
constexpr int imageFormatNumber() { return (PRIMITIVE_COUNT + 1) * 12 + 1; }

// Interns every named entry in the current package and defines it.
void definePrimitives();
void definePrimitive(const char* name, int kind, Handler handler, int index);
// The SUBR node for an unnamed entry (reader macros, built-in methods).
Node* primitiveNode(int index);

}  // namespace koral
