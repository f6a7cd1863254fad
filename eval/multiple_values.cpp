// MULTIPLE-VALUE-CALL, MULTIPLE-VALUE-PROG1 and NTH-VALUE.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"

namespace koral {

// Every value of every argument form is pushed in order, so (multiple-value-call f (values 1 2) 3)
// calls f with 1, 2 and 3.
static Node* primMultipleValueCall() {
  Node* function = evalForm(nextArg());
  Node** frame = beginFrame(function);
  while (moreArgs()) {
    evalForm(nextArg());
    for (int i = 0; i < valueCount; i++) pushArg(valueArray[i]);
  }
  return applyFrame(finishFrame(frame));
}

static Node* primMultipleValueProg1() {
  // With no forms, the result is a single NIL.
  if (!moreArgs()) {
    setSingleValue(NIL);
    return NIL;
  }
  evalForm(nextArg());
  // Captures the first form's values before the other forms overwrite them. restore returns them.
  SavedValues saved;
  while (moreArgs()) evalForm(nextArg());
  return saved.restore();
}

static Node* primNthValue() {
  Node* n = nextFixnumArg();
  Node* form = nextArg();
  noMoreArgs();
  evalForm(form);
  int i = n->fixnum;
  // An index out of range, including a negative one, gives NIL.
  return i >= 0 && i < valueCount ? valueArray[i] : NIL;
}

const PrimitiveRow primitiveRows[] = {
    {426, "MULTIPLE-VALUE-CALL", KIND_FSUBR | KIND_MV, primMultipleValueCall},
    {427, "MULTIPLE-VALUE-PROG1", KIND_FSUBR | KIND_MV, primMultipleValueProg1},
    {428, "NTH-VALUE", KIND_FSUBR, primNthValue},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
