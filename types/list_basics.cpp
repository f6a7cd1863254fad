// CAR, CDR and their compositions; CONS, LIST, LIST*, RPLACA and RPLACD.
#include "eval/args.h"

namespace koral {

namespace {

// Applies a path of car (a) and cdr (d) steps, read from the right. Running
// into NIL gives NIL; running into another atom is an error.
template <char... Steps>
Node* carCdrPath() {
  Node* x = nextListArg();
  noMoreArgs();
  constexpr char path[] = {Steps...};
  for (int i = int(sizeof...(Steps)) - 1; i >= 0; i--) {
    if (x == NIL) return NIL;
    if (!consp(x)) signalError("bad argument");
    x = path[i] == 'a' ? x->car : x->cdr;
  }
  return x;
}

}  // namespace

Node* primCar() { return carCdrPath<'a'>(); }
Node* primCdr() { return carCdrPath<'d'>(); }
Node* primCaar() { return carCdrPath<'a', 'a'>(); }
Node* primCadr() { return carCdrPath<'a', 'd'>(); }
Node* primCdar() { return carCdrPath<'d', 'a'>(); }
Node* primCddr() { return carCdrPath<'d', 'd'>(); }
Node* primCaaar() { return carCdrPath<'a', 'a', 'a'>(); }
Node* primCaadr() { return carCdrPath<'a', 'a', 'd'>(); }
Node* primCadar() { return carCdrPath<'a', 'd', 'a'>(); }
Node* primCaddr() { return carCdrPath<'a', 'd', 'd'>(); }
Node* primCdaar() { return carCdrPath<'d', 'a', 'a'>(); }
Node* primCdadr() { return carCdrPath<'d', 'a', 'd'>(); }
Node* primCddar() { return carCdrPath<'d', 'd', 'a'>(); }
Node* primCdddr() { return carCdrPath<'d', 'd', 'd'>(); }
Node* primCaaaar() { return carCdrPath<'a', 'a', 'a', 'a'>(); }
Node* primCaaadr() { return carCdrPath<'a', 'a', 'a', 'd'>(); }
Node* primCaadar() { return carCdrPath<'a', 'a', 'd', 'a'>(); }
Node* primCaaddr() { return carCdrPath<'a', 'a', 'd', 'd'>(); }
Node* primCadaar() { return carCdrPath<'a', 'd', 'a', 'a'>(); }
Node* primCadadr() { return carCdrPath<'a', 'd', 'a', 'd'>(); }
Node* primCaddar() { return carCdrPath<'a', 'd', 'd', 'a'>(); }
Node* primCadddr() { return carCdrPath<'a', 'd', 'd', 'd'>(); }
Node* primCdaaar() { return carCdrPath<'d', 'a', 'a', 'a'>(); }
Node* primCdaadr() { return carCdrPath<'d', 'a', 'a', 'd'>(); }
Node* primCdadar() { return carCdrPath<'d', 'a', 'd', 'a'>(); }
Node* primCdaddr() { return carCdrPath<'d', 'a', 'd', 'd'>(); }
Node* primCddaar() { return carCdrPath<'d', 'd', 'a', 'a'>(); }
Node* primCddadr() { return carCdrPath<'d', 'd', 'a', 'd'>(); }
Node* primCdddar() { return carCdrPath<'d', 'd', 'd', 'a'>(); }
Node* primCddddr() { return carCdrPath<'d', 'd', 'd', 'd'>(); }

Node* primCons() {
  Node* a = nextArg();
  Node* d = nextArg();
  noMoreArgs();
  return cons(a, d);
}

Node* primList() { return takeArgsOnto(argCount, NIL); }

Node* primListStar() {
  if (argCount == 0) tooFewArguments();
  return takeArgsOnto(argCount - 1, argPointer[argCount - 1]);
}

namespace {

template <bool Car>
Node* replaceField() {
  Node* pair = nextArgOfType(CONS);
  Node* value = nextArg();
  noMoreArgs();
  if (Car)
    setCar(pair, value);
  else
    setCdr(pair, value);
  return pair;
}

}  // namespace

Node* primRplaca() { return replaceField<true>(); }
Node* primRplacd() { return replaceField<false>(); }

}  // namespace koral
