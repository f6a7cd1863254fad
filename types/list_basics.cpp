// CAR, CDR and their compositions; CONS, LIST, LIST*, RPLACA and RPLACD.
#include "eval/args.h"
#include "eval/primitives.h"

namespace koral {

namespace {

// Applies a path of car (a) and cdr (d) steps, read from the right. Running
// into NIL gives NIL; running into another atom is an error.
template <char... Steps>
Node* carCdrPath() {
  Node* x = nextListArg();
  noMoreArgs();
  constexpr char path[] = {Steps...};
  // The loop runs from the last step to the first. For CADR, whose Steps are 'a' then 'd', it
  // takes the cdr first: for (1 2 3) the cdr gives (2 3) and then the car gives 2.
  for (int i = int(sizeof...(Steps)) - 1; i >= 0; i--) {
    // NIL met before any step ends the walk, so CADDR of (1) gives NIL after a single cdr.
    if (x == NIL) return NIL;
    // The cons check comes before each step, not after the last one, so the result may be any
    // atom. CDR of (1 . 2) gives 2, while CADR of it signals an error on 2.
    if (!consp(x)) signalError("bad argument");
    x = path[i] == 'a' ? x->car : x->cdr;
  }
  return x;
}

}  // namespace

// Each name's middle letters are its Steps in written order; carCdrPath applies them from the
// right.
static Node* primCar() { return carCdrPath<'a'>(); }
static Node* primCdr() { return carCdrPath<'d'>(); }
static Node* primCaar() { return carCdrPath<'a', 'a'>(); }
static Node* primCadr() { return carCdrPath<'a', 'd'>(); }
static Node* primCdar() { return carCdrPath<'d', 'a'>(); }
static Node* primCddr() { return carCdrPath<'d', 'd'>(); }
static Node* primCaaar() { return carCdrPath<'a', 'a', 'a'>(); }
static Node* primCaadr() { return carCdrPath<'a', 'a', 'd'>(); }
static Node* primCadar() { return carCdrPath<'a', 'd', 'a'>(); }
static Node* primCaddr() { return carCdrPath<'a', 'd', 'd'>(); }
static Node* primCdaar() { return carCdrPath<'d', 'a', 'a'>(); }
static Node* primCdadr() { return carCdrPath<'d', 'a', 'd'>(); }
static Node* primCddar() { return carCdrPath<'d', 'd', 'a'>(); }
static Node* primCdddr() { return carCdrPath<'d', 'd', 'd'>(); }
static Node* primCaaaar() { return carCdrPath<'a', 'a', 'a', 'a'>(); }
static Node* primCaaadr() { return carCdrPath<'a', 'a', 'a', 'd'>(); }
static Node* primCaadar() { return carCdrPath<'a', 'a', 'd', 'a'>(); }
static Node* primCaaddr() { return carCdrPath<'a', 'a', 'd', 'd'>(); }
static Node* primCadaar() { return carCdrPath<'a', 'd', 'a', 'a'>(); }
static Node* primCadadr() { return carCdrPath<'a', 'd', 'a', 'd'>(); }
static Node* primCaddar() { return carCdrPath<'a', 'd', 'd', 'a'>(); }
static Node* primCadddr() { return carCdrPath<'a', 'd', 'd', 'd'>(); }
static Node* primCdaaar() { return carCdrPath<'d', 'a', 'a', 'a'>(); }
static Node* primCdaadr() { return carCdrPath<'d', 'a', 'a', 'd'>(); }
static Node* primCdadar() { return carCdrPath<'d', 'a', 'd', 'a'>(); }
static Node* primCdaddr() { return carCdrPath<'d', 'a', 'd', 'd'>(); }
static Node* primCddaar() { return carCdrPath<'d', 'd', 'a', 'a'>(); }
static Node* primCddadr() { return carCdrPath<'d', 'd', 'a', 'd'>(); }
static Node* primCdddar() { return carCdrPath<'d', 'd', 'd', 'a'>(); }
static Node* primCddddr() { return carCdrPath<'d', 'd', 'd', 'd'>(); }

static Node* primCons() {
  Node* a = nextArg();
  Node* d = nextArg();
  noMoreArgs();
  return cons(a, d);
}

// Every argument becomes an element, with NIL as the final tail.
static Node* primList() { return takeArgsOnto(argCount, NIL); }

static Node* primListStar() {
  // The last argument is the tail, not an element, and is read straight from argPointer: for 1, 2
  // and (3), the first two go onto (3). Without the zero check, argPointer[argCount - 1] would
  // read before the first argument.
  if (argCount == 0) tooFewArguments();
  return takeArgsOnto(argCount - 1, argPointer[argCount - 1]);
}

namespace {

// Car picks the field at compile time. The caller gets back the pair with its car or cdr replaced,
// not the new value.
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

static Node* primRplaca() { return replaceField<true>(); }
static Node* primRplacd() { return replaceField<false>(); }

const PrimitiveRow primitiveRows[] = {
    {44, "CAR", KIND_SUBR, primCar},        {45, "CDR", KIND_SUBR, primCdr},
    {46, "CAAR", KIND_SUBR, primCaar},      {47, "CADR", KIND_SUBR, primCadr},
    {48, "CDAR", KIND_SUBR, primCdar},      {49, "CDDR", KIND_SUBR, primCddr},
    {50, "CAAAR", KIND_SUBR, primCaaar},    {51, "CAADR", KIND_SUBR, primCaadr},
    {52, "CADAR", KIND_SUBR, primCadar},    {53, "CADDR", KIND_SUBR, primCaddr},
    {54, "CDAAR", KIND_SUBR, primCdaar},    {55, "CDADR", KIND_SUBR, primCdadr},
    {56, "CDDAR", KIND_SUBR, primCddar},    {57, "CDDDR", KIND_SUBR, primCdddr},
    {58, "CAAAAR", KIND_SUBR, primCaaaar},  {59, "CAAADR", KIND_SUBR, primCaaadr},
    {60, "CAADAR", KIND_SUBR, primCaadar},  {61, "CAADDR", KIND_SUBR, primCaaddr},
    {62, "CADAAR", KIND_SUBR, primCadaar},  {63, "CADADR", KIND_SUBR, primCadadr},
    {64, "CADDAR", KIND_SUBR, primCaddar},  {65, "CADDDR", KIND_SUBR, primCadddr},
    {66, "CDAAAR", KIND_SUBR, primCdaaar},  {67, "CDAADR", KIND_SUBR, primCdaadr},
    {68, "CDADAR", KIND_SUBR, primCdadar},  {69, "CDADDR", KIND_SUBR, primCdaddr},
    {70, "CDDAAR", KIND_SUBR, primCddaar},  {71, "CDDADR", KIND_SUBR, primCddadr},
    {72, "CDDDAR", KIND_SUBR, primCdddar},  {73, "CDDDDR", KIND_SUBR, primCddddr},
    {74, "CONS", KIND_SUBR, primCons},      {75, "LIST", KIND_SUBR, primList},
    {76, "LIST*", KIND_SUBR, primListStar}, {99, "RPLACA", KIND_SUBR, primRplaca},
    {100, "RPLACD", KIND_SUBR, primRplacd},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
