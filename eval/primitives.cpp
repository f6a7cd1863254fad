// The primitive registry and turning its rows into SUBR and FSUBR nodes.
#include "eval/primitives.h"

#include "eval/symbols.h"
#include "eval/toplevel.h"

namespace koral {

namespace {

// Constructed on first use: registrations run during static initialisation,
// in no particular order across files.
PrimitiveRegistry& registry() {
  static PrimitiveRegistry instance;
  return instance;
}

}  // namespace

// Each row is kept by address, so the row arrays must outlive the registry. An index below zero,
// at or above PRIMITIVE_COUNT, or already taken produces a message and the row is not stored.
void PrimitiveRegistry::add(std::span<const PrimitiveRow> rows) {
  for (const PrimitiveRow& row : rows) {
    std::string fault;
    if (row.index < 0 || row.index >= PRIMITIVE_COUNT)
      fault = "primitive index " + std::to_string(row.index) + " out of range";
    else if (rows_[row.index])
      fault = "primitive index " + std::to_string(row.index) + " registered twice";
    else
      rows_[row.index] = &row;
    // Only the first fault is kept. A row without a fault leaves the message empty, so a later
    // fault can still be recorded.
    if (problem_.empty()) problem_ = fault;
  }
}

// A doubled or out-of-range index from add is reported before any gap. Otherwise the lowest
// unregistered index is named.
std::string PrimitiveRegistry::problem() const {
  if (!problem_.empty()) return problem_;
  for (int i = 0; i < PRIMITIVE_COUNT; i++)
    if (!rows_[i]) return "primitive index " + std::to_string(i) + " not registered";
  return "";
}

const PrimitiveRegistry& primitiveRegistry() { return registry(); }

PrimitiveRegistration::PrimitiveRegistration(std::span<const PrimitiveRow> rows) {
  registry().add(rows);
}

void checkPrimitives() {
  std::string problem = registry().problem();
  if (!problem.empty()) fatalError(problem.c_str());
}

void definePrimitive(const char* name, int kind, Handler handler, int index) {
  Node* symbol = internName(name);
  setSymFunction(symbol, makeSubr(handler, kind, index));
}

// Entries with a null name are skipped here; primitiveNode reaches them by index. Every named
// entry gets its own SUBR that carries its index.
void definePrimitives() {
  for (int i = 0; i < PRIMITIVE_COUNT; i++) {
    const PrimitiveRow& row = primitive(i);
    if (row.name) definePrimitive(row.name, row.kind, row.handler, i);
  }
}

// This builds a new node on every call. The index must be registered, as checkPrimitives ensures,
// because operator[] dereferences the stored pointer.
Node* primitiveNode(int index) {
  const PrimitiveRow& row = primitive(index);
  return makeSubr(row.handler, row.kind, index);
}

}  // namespace koral
