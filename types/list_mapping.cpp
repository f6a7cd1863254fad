// MAPC, MAPCAR, MAPL, MAPLIST, MAPCAN and MAPCON: one engine, parameterised by
// what each call receives (the cars or the tails) and what is made of the
// results.
#include "eval/primitives.h"
#include "types/lists.h"

namespace koral {

namespace {

enum class Collect { NOTHING, LIST, JOINED };

// Joins non-NIL results destructively, as MAPCAN and MAPCON do.
class Joiner {
 public:
  void add(Node* value) {
    if (value == NIL) return;
    if (!consp(value)) signalError("non-list to concatenate", value);
    if (last_ == NIL)
      head_ = value;
    else
      setCdr(last_, value);
    last_ = lastCons(value);
  }
  Node* result() const { return head_; }

 private:
  Node* head_ = NIL;
  Node* last_ = NIL;
  Protect guard_{head_, last_};
};

// (MAPx function list+). The lists advance in step, before each call, and
// the shortest one ends the mapping.
template <bool Tails, Collect Mode>
Node* mapLists() {
  Node* function = nextArg();
  int n = argCount;
  if (n == 0) tooFewArguments();
  Node** lists = argPointer;
  while (moreArgs()) nextListArg();
  Node* positions = makeArray(uint32_t(n));
  Protect p(positions);
  for (int i = 0; i < n; i++) setSlot(positions, i, lists[i]);
  ListBuilder results;
  Joiner joined;
  CycleCount cycle;
  for (;;) {
    for (int i = 0; i < n; i++)
      if (!consp(slot(positions, i))) {
        if (Mode == Collect::LIST) return results.result();
        if (Mode == Collect::JOINED) return joined.result();
        return lists[0];
      }
    cycle.step();
    Node** frame = beginFrame(function);
    for (int i = 0; i < n; i++) {
      Node* position = slot(positions, i);
      pushArg(Tails ? position : position->car);
      setSlot(positions, i, position->cdr);
    }
    Node* value = applyFrame(finishFrame(frame));
    if (Mode == Collect::LIST) results.add(value);
    if (Mode == Collect::JOINED) joined.add(value);
  }
}

}  // namespace

static Node* primMapc() { return mapLists<false, Collect::NOTHING>(); }
static Node* primMapcar() { return mapLists<false, Collect::LIST>(); }
static Node* primMapl() { return mapLists<true, Collect::NOTHING>(); }
static Node* primMaplist() { return mapLists<true, Collect::LIST>(); }
static Node* primMapcan() { return mapLists<false, Collect::JOINED>(); }
static Node* primMapcon() { return mapLists<true, Collect::JOINED>(); }

const PrimitiveRow primitiveRows[] = {
    {93, "MAPC", KIND_SUBR, primMapc},     {94, "MAPCAR", KIND_SUBR, primMapcar},
    {95, "MAPL", KIND_SUBR, primMapl},     {96, "MAPLIST", KIND_SUBR, primMaplist},
    {97, "MAPCAN", KIND_SUBR, primMapcan}, {98, "MAPCON", KIND_SUBR, primMapcon},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
