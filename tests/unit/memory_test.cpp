// Collector invariants: marking restores every pointer, compaction keeps bodies,
// the layout of nodes and the shared fixnums and characters.
#include "memory/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "eval/stacks.h"
#include "host/host.h"
#include "io/loader.h"
#include "io/streams.h"
#include "memory/registry.h"

namespace koral {
namespace {

// Gives -1 for every read and key and throws all output away, so tests can run the interpreter
// with no console.
class SilentHost : public Host {
 public:
  int readChar() override { return -1; }
  void writeChar(int) override {}
  void flush() override {}
  void discardInput() override {}
  int getKey() override { return -1; }
  void showFatalMessage(const char*) override {}
};

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installs the silent host and resets the interpreter before every test, so counts such as
    // segmentCount start from the same fresh state.
    host = &silentHost;
    resetInterpreterState();
  }
  SilentHost silentHost;
};

// Every node reachable from `root`, with the two pointer fields as they are.
struct Snapshot {
  std::vector<Node*> nodes;
  std::vector<std::pair<Node*, Node*>> fields;
};

// Iterative depth-first walk with an explicit work stack. The seen list keeps shared and circular
// structure from being visited twice; conses push car and cdr, arrays push every slot, and other
// nodes are recorded but not followed.
Snapshot snapshot(Node* root) {
  Snapshot s;
  std::vector<Node*> work{root};
  std::vector<Node*> seen;
  while (!work.empty()) {
    Node* n = work.back();
    work.pop_back();
    if (n == NIL || std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
    seen.push_back(n);
    s.nodes.push_back(n);
    // The raw car and cdr words are saved for every kind of node, so if collection alters any of
    // them and does not put it back, the comparison afterwards fails.
    s.fields.emplace_back(n->car, n->cdr);
    if (consp(n)) {
      work.push_back(n->car);
      work.push_back(n->cdr);
    } else if (isType(n, ARRAY)) {
      for (uint32_t i = 0; i < n->size; i++) work.push_back(slot(n, i));
    }
  }
  return s;
}

TEST_F(MemoryTest, FirstAllocationAddsOneSegmentAfterTheSharedOnes) {
  // Building NIL and the unbound marker was the first allocation.
  EXPECT_EQ(mem.segmentCount, 3);
  // Exact counts: a change to segment sizes or to the shared nodes must update them.
  EXPECT_EQ(mem.totalNodes, 2640);
}

TEST_F(MemoryTest, SharedFixnumsAndCharacters) {
  EXPECT_EQ(sizeof(Node), 24u);
  // Fixnums -127 through 254 come from a shared set, so two calls return the same node; just
  // outside that range each call makes a new node, which still holds its value.
  EXPECT_EQ(makeFixnum(-127), makeFixnum(-127));
  EXPECT_EQ(makeFixnum(254), makeFixnum(254));
  EXPECT_NE(makeFixnum(255), makeFixnum(255));
  EXPECT_NE(makeFixnum(-128), makeFixnum(-128));
  EXPECT_EQ(makeFixnum(-128)->fixnum, -128);
  EXPECT_EQ(makeCharacter(65), makeCharacter(65));
  EXPECT_EQ(makeCharacter(200)->code, 200);
}

TEST_F(MemoryTest, MarkingRestoresEveryPointer) {
  // A tree with shared substructure, an array holding a list, a circular list.
  Node* root = NIL;
  // Protect holds the variable, so the tree assigned to root further down is still a root when
  // collection runs.
  Protect p(root);
  Node* shared = cons(makeFixnum(1), cons(makeFixnum(2), NIL));
  Protect q(shared);
  Node* array = makeArray(3);
  Protect r(array);
  setSlot(array, 0, shared);
  // Slot 1 is left unset, and the cons in slot 2 points at shared twice.
  setSlot(array, 2, cons(shared, shared));
  Node* circle = cons(makeFixnum(7), NIL);
  // The second cell points back at the first, making a two-cell cycle that the walk and the marker
  // must both end on.
  circle->cdr = cons(makeFixnum(8), circle);
  root = cons(cons(shared, array), cons(circle, cons(shared, NIL)));
  Snapshot before = snapshot(root);
  collect();
  Snapshot after = snapshot(root);
  // The field comparison only means something if the same nodes come back in the same order, so a
  // mismatch here stops the test.
  ASSERT_EQ(before.nodes, after.nodes);
  EXPECT_EQ(before.fields, after.fields);
  // No live node may keep a mark or car bit after collection.
  for (Node* n : after.nodes) EXPECT_FALSE(n->bits & (MARK_BIT | CAR_BIT));
}

TEST_F(MemoryTest, MillionElementListSurvivesWithoutRecursion) {
  Node* list = NIL;
  Protect p(list);
  // Values stay inside the shared fixnum range, so the only new nodes are the conses; a marker
  // that recursed down each cdr would need a million nested calls here.
  for (int i = 0; i < 1000000; i++) list = cons(makeFixnum(i % 200), list);
  collect();
  long length = 0;
  for (Node* x = list; consp(x); x = x->cdr) length++;
  EXPECT_EQ(length, 1000000);
}

TEST_F(MemoryTest, HeapGrowsInProportionToLiveData) {
  Node* list = NIL;
  Protect p(list);
  long before = mem.collectionCount;
  // The list is kept alive, so each collection finds more live data; the bound only holds if the
  // heap grows with that data.
  for (int i = 0; i < 500000; i++) list = cons(NIL, list);
  // Fixed-size growth would take about 250 collections here.
  EXPECT_LT(mem.collectionCount - before, 30);
}

TEST_F(MemoryTest, UnreachableNodesAreFreedAndReused) {
  Node* kept = cons(NIL, NIL);
  Protect p(kept);
  // The results are discarded, so all 10000 conses are garbage at the next collection.
  for (int i = 0; i < 10000; i++) cons(NIL, NIL);
  collect();
  EXPECT_TRUE(consp(kept));
  // Only the kept cons, NIL's and the unbound marker's names survive.
  long sharedNodes = 384 + 256;
  // A slack of 8 nodes allows for the few other nodes still live.
  EXPECT_GE(mem.freeNodeCount, mem.totalNodes - sharedNodes - 8);
  Node* reused = cons(NIL, NIL);
  EXPECT_TRUE(consp(reused));
}

TEST_F(MemoryTest, CollectorClosesUnreachableFileStreams) {
  int kept = openFileSlot("/dev/null", "r");
  int dropped = openFileSlot("/dev/null", "r");
  ASSERT_GE(kept, 3);
  ASSERT_GE(dropped, 3);
  Node* stream = makeFileStream(kept, SF_READABLE);
  Protect p(stream);
  // This stream is not protected, so the collector finds it unreachable and closes its file slot.
  makeFileStream(dropped, SF_READABLE);
  collect();
  EXPECT_TRUE(fileTable[kept].used());
  EXPECT_FALSE(fileTable[dropped].used());
  // The kept slot is closed here, since the stream holding it is still reachable.
  closeFileSlot(kept);
}

TEST_F(MemoryTest, CompactionKeepsLiveBodies) {
  std::vector<Node*> kept(50, NIL);
  // Each protect call pushes onto the eval stack; the top is saved so it can be put back when the
  // test ends.
  Node*** savedTop = evalStackTop;
  // The vector is never resized, so the protected addresses of its elements stay valid.
  for (auto& k : kept) protect(k);
  for (int i = 0; i < 100; i++) {
    std::string text = "string number " + std::to_string(i);
    Node* s = makeString(text.c_str());
    // Even strings are kept and odd ones become garbage, leaving holes that compaction must close.
    if (i % 2 == 0) kept[i / 2] = s;
  }
  long usedBefore = recountVectorSpace();
  collect();
  long usedAfter = recountVectorSpace();
  EXPECT_LT(usedAfter, usedBefore);
  for (int i = 0; i < 50; i++) {
    std::string text = "string number " + std::to_string(2 * i);
    ASSERT_TRUE(stringp(kept[i]));
    // The size is the character count of the text.
    EXPECT_EQ(kept[i]->size, text.size());
    EXPECT_STREQ(stringText(kept[i]), text.c_str());
    // The owner word in front of the body still names the node.
    EXPECT_EQ(reinterpret_cast<const Word*>(stringText(kept[i]))[-1],
              reinterpret_cast<Word>(kept[i]));
  }
  evalStackTop = savedTop;
}

TEST_F(MemoryTest, BodyWordsOfStringsAndBignums) {
  // Each boundary is checked from both sides: a 7-character string still fits one body word and 8
  // characters need two, a bignum of size 3 fits one word and size 4 needs two, and an array takes
  // one word per slot.
  EXPECT_EQ(bodyWords(STRING, 0), 1u);
  EXPECT_EQ(bodyWords(STRING, 7), 1u);
  EXPECT_EQ(bodyWords(STRING, 8), 2u);
  EXPECT_EQ(bodyWords(BIGNUM, 3), 1u);
  EXPECT_EQ(bodyWords(BIGNUM, 4), 2u);
  EXPECT_EQ(bodyWords(ARRAY, 5), 5u);
}

}  // namespace
}  // namespace koral
