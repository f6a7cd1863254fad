// MULTIPLE-VALUE-CALL, MULTIPLE-VALUE-PROG1 and NTH-VALUE.
#include "eval/args.h"
#include "eval/evaluator.h"

namespace koral {

Node* primMultipleValueCall() {
  Node* function = evalForm(nextArg());
  Node** frame = beginFrame(function);
  while (moreArgs()) {
    evalForm(nextArg());
    for (int i = 0; i < valueCount; i++) pushArg(valueArray[i]);
  }
  return applyFrame(finishFrame(frame));
}

Node* primMultipleValueProg1() {
  if (!moreArgs()) {
    setSingleValue(NIL);
    return NIL;
  }
  evalForm(nextArg());
  SavedValues saved;
  while (moreArgs()) evalForm(nextArg());
  return saved.restore();
}

Node* primNthValue() {
  Node* n = nextFixnumArg();
  Node* form = nextArg();
  noMoreArgs();
  evalForm(form);
  int i = n->fixnum;
  return i >= 0 && i < valueCount ? valueArray[i] : NIL;
}

}  // namespace koral
