// The primitive registry: the check that every index is registered once, and
// the symbol functions that start-up makes from the registered rows.
#include "eval/primitives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/symbols.h"
#include "host/host.h"
#include "io/packages.h"
#include "memory/memory.h"
#include "memory/registry.h"

namespace koral {
namespace {

Node* dummyHandler() { return NIL; }

TEST(PrimitiveRegistry, NamesTheFirstDoubledMissingOrOutOfRangeIndex) {
  struct Case {
    int missing;             // an index left out, or -1
    std::vector<int> extra;  // indices registered once more
    std::string problem;
  };
  const Case cases[] = {
      {-1, {}, ""},
      {-1, {42}, "primitive index 42 registered twice"},
      {300, {}, "primitive index 300 not registered"},
      {-1, {PRIMITIVE_COUNT}, "primitive index 453 out of range"},
      {-1, {-1}, "primitive index -1 out of range"},
      {7, {400, 12}, "primitive index 400 registered twice"},
  };
  for (const Case& c : cases) {
    std::vector<PrimitiveRow> rows;
    for (int i = 0; i < PRIMITIVE_COUNT; i++)
      if (i != c.missing) rows.push_back({i, nullptr, KIND_SUBR, dummyHandler});
    for (int i : c.extra) rows.push_back({i, "EXTRA", KIND_SUBR, dummyHandler});
    // Registered in two parts, as two files would.
    PrimitiveRegistry registry;
    std::span<const PrimitiveRow> all(rows);
    registry.add(all.first(all.size() / 2));
    registry.add(all.subspan(all.size() / 2));
    EXPECT_EQ(registry.problem(), c.problem) << c.problem;
  }
}

// The rows registered by the linked core: complete, in place, and each named
// one defined as a symbol function of the right type by start-up.
TEST(PrimitiveRegistry, StartUpDefinesEveryNamedRow) {
  ASSERT_EQ(primitiveRegistry().problem(), "");
  host = nullptr;
  resetInterpreterState();
  createInitialSymbols();
  for (int i = 0; i < PRIMITIVE_COUNT; i++) {
    const PrimitiveRow& row = primitive(i);
    ASSERT_EQ(row.index, i);
    ASSERT_EQ(row.name == nullptr, i <= 16) << i;
    if (!row.name) continue;
    Node* symbol = NIL;
    ASSERT_EQ(findSymbol(row.name, koralPackage, symbol), EXTERNAL) << row.name;
    Node* fn = symFunction(symbol);
    EXPECT_EQ(typeOfNode(fn), row.kind & (KIND_SUBR | KIND_FSUBR)) << row.name;
    EXPECT_EQ(fn->handler, row.handler) << row.name;
    EXPECT_EQ(fn->index, i) << row.name;
    EXPECT_EQ(fn->pushback != 0, (row.kind & KIND_MV) != 0) << row.name;
  }
}

// Indices are the primitives' identity in workspace images.
TEST(PrimitiveRegistry, FixedIndicesAndImageFormat) {
  struct Fixed {
    int index;
    const char* name;
    int kind;
  };
  const Fixed fixed[] = {
      {17, "EVAL", KIND_SUBR | KIND_MV}, {20, "QUOTE", KIND_FSUBR},
      {21, "IDENTITY", KIND_SUBR},       {42, "MAKE-ARRAY", KIND_SUBR},
      {124, "IF", KIND_FSUBR | KIND_MV}, {262, "SEND", KIND_SUBR | KIND_MV},
      {428, "NTH-VALUE", KIND_FSUBR},    {452, "DRAW-SET-TEXT-COLOR", KIND_SUBR},
  };
  ASSERT_EQ(primitiveRegistry().problem(), "");
  for (const Fixed& f : fixed) {
    EXPECT_STREQ(primitive(f.index).name, f.name);
    EXPECT_EQ(primitive(f.index).kind, f.kind) << f.name;
  }
  EXPECT_EQ(imageFormatNumber(), 5449);
}

}  // namespace
}  // namespace koral
