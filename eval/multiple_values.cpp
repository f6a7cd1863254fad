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
  Node** saved = argStackTop;
  int count = valueCount;
  for (int i = 0; i < count; i++) pushArg(valueArray[i]);
  while (moreArgs()) evalForm(nextArg());
  for (int i = 0; i < count; i++) valueArray[i] = saved[i];
  valueCount = count;
  argStackTop = saved;
  return count > 0 ? valueArray[0] : NIL;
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
