// RANDOM and MAKE-RANDOM-STATE: the Park-Miller minimal standard generator on
// a seed kept in a RANDOM-STATE structure.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "host/console.h"
#include "types/number_internal.h"

namespace koral {

namespace {

// 2^31 - 1, the generator's prime modulus.
constexpr int32_t MODULUS = 2147483647;

// 16807 * s mod 2^31 - 1 by Schrage's decomposition, so that no step overflows.
int32_t nextRandomSeed(int32_t s) {
  // Zero would map to itself forever, so it is replaced by 1.
  if (s == 0) s = 1;
  // 127773 is MODULUS / 16807 and 2836 is MODULUS % 16807, so both products stay below 2^31. For s
  // = 1 the result is 16807.
  int32_t t = 16807 * (s % 127773) - 2836 * (s / 127773);
  return t < 0 ? t + MODULUS : t;
}

// A RANDOM-STATE structure whose seed is a FIXNUM, else "bad argument type".
Node* checkedState(Node* state) {
  // Slot 0 holds the type symbol and slot 1 the seed.
  if (!isType(state, STRUCT) || slot(state, 0) != sym::RANDOM_STATE || state->size < 2 ||
      !fixnump(slot(state, 1)))
    badArgument(state);
  return state;
}

}  // namespace

Node* makeRandomState(int32_t seed) {
  // The seed node is built and guarded before makeStruct allocates the one-slot structure.
  Node* data = makeFixnum(seed);
  Protect guard(data);
  Node* state = makeStruct(sym::RANDOM_STATE, 1);
  setSlot(state, 1, data);
  return state;
}

static Node* primRandom() {
  Node* n = nextArg();
  if (fixnump(n)) {
    if (n->fixnum < 1) signalError("range error", n);
  } else if (isType(n, FLONUM)) {
    // The negated test also rejects NaN.
    if (!(n->flonum > 0.0)) signalError("range error", n);
  } else {
    badArgument(n);
  }
  Node* state = checkedState(optionalArg(systemValue(sym::RANDOM_STATE_VAR)));
  noMoreArgs();
  Protect guard(state);
  int32_t seed = nextRandomSeed(slot(state, 1)->fixnum);
  setSlot(state, 1, makeFixnum(seed));
  // A fixnum limit gives 0 to n - 1. A float limit scales the seed's low 24 bits: (seed mod 2^24)
  // / 2^24 * n, in [0, n).
  if (fixnump(n)) return makeFixnum(seed % n->fixnum);
  return makeFlonum(double(seed % 16777216) * n->flonum / 16777216.0);
}

static Node* primMakeRandomState() {
  Node* arg = optionalArg(NIL);
  int32_t seed;
  if (arg == NIL) {
    // NIL copies the seed of the current global state, and T seeds from the millisecond clock cut
    // to 32 bits. K_DATA takes a fixnum seed from the next argument; any other value must be a
    // state whose seed is copied. A fresh structure is always returned, so advancing it leaves the
    // source alone.
    seed = slot(checkedState(systemValue(sym::RANDOM_STATE_VAR)), 1)->fixnum;
  } else if (arg == symT) {
    seed = int32_t(clockMillis());
  } else if (arg == sym::K_DATA) {
    seed = nextFixnumArg()->fixnum;
  } else {
    seed = slot(checkedState(arg), 1)->fixnum;
  }
  noMoreArgs();
  return makeRandomState(seed);
}

const PrimitiveRow primitiveRows[] = {
    {165, "RANDOM", KIND_SUBR, primRandom},
    {398, "MAKE-RANDOM-STATE", KIND_SUBR, primMakeRandomState},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
