// COMPLEMENT and GET-LAMBDA-EXPRESSION: making and taking apart closures.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"

namespace koral {

namespace {

Node* threeValues(Node* first, Node* second, Node* third) {
  valueCount = 3;
  valueArray[0] = first;
  valueArray[1] = second;
  valueArray[2] = third;
  return first;
}

}  // namespace

// (LAMBDA (&REST X) (NOT (APPLY S X))) with S bound to the function in the
// closure's environment.
static Node* primComplement() {
  Node* function = nextArg();
  noMoreArgs();
  Node* lambdaList = NIL;
  Node* body = NIL;
  Node* environment = NIL;
  Protect p(lambdaList, body, environment);
  lambdaList = list2(sym::AMP_REST, sym::SYM_X);
  body = list3(sym::APPLY, sym::SYM_S, sym::SYM_X);
  body = list2(sym::T_NOT, body);
  body = cons(body, NIL);
  environment = cons(sym::SYM_S, function);
  environment = cons(cons(environment, NIL), NIL);
  return makeLambdaClosure(NIL, sym::LAMBDA, lambdaList, body, environment, NIL);
}

// Three values: (kind lambda-list . body), whether the closure captured a
// variable environment, and its name; NIL, T, NIL for anything else.
static Node* primGetLambdaExpression() {
  Node* x = nextArg();
  noMoreArgs();
  if (!isType(x, CLOSURE)) return threeValues(NIL, symT, NIL);
  Node* expression = cons(slot(x, CL_LAMBDA_LIST), slot(x, CL_BODY));
  expression = cons(slot(x, CL_KIND), expression);
  return threeValues(expression, slot(x, CL_ENV) != NIL ? symT : NIL, slot(x, CL_NAME));
}

const PrimitiveRow primitiveRows[] = {
    {23, "COMPLEMENT", KIND_SUBR, primComplement},
    {275, "GET-LAMBDA-EXPRESSION", KIND_SUBR | KIND_MV, primGetLambdaExpression},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
