// BLOCK, RETURN, RETURN-FROM, TAGBODY and GO; the tag body runner with its
// fast path for GO and RETURN in tail position.
#include "eval/blocks.h"

#include "eval/args.h"
#include "eval/equality.h"
#include "eval/primitives.h"
#include "eval/symbols.h"

namespace koral {

namespace {

// A FrameMarker is a binding whose car is a fixnum: (n . name) for a block,
// (n . (tags)) for a tag body; the marker cons itself names its frame.
bool isMarker(Node* binding) { return consp(binding) && fixnump(binding->car); }

template <typename Match>
Node* findMarker(Match match) {
  for (Node* frame = variableEnvironment; consp(frame); frame = frame->cdr)
    for (Node* b = frame->car; consp(b); b = b->cdr)
      if (isMarker(b->car) && match(b->car)) return b->car;
  return nullptr;
}

Node* blockMarker(Node* name) {
  return findMarker([name](Node* m) { return m->cdr == name; });
}

// Whether RETURN here would leave `block`.
bool returnsTo(ContextFrame* block) {
  Node* marker = blockMarker(NIL);
  return marker && findMarkedFrame(ReturnTarget, marker) == block;
}

void addMarker(Node* marker) { variableEnvironment->car = cons(marker, variableEnvironment->car); }

int tagIndex(Node** body, int count, Node* tag) {
  for (int i = 0; i < count; i++)
    if (body[i] == tag && !consp(tag)) return i;
  return -1;
}

// Where the fast path may go: the tags of the running body and the block a
// RETURN in tail position leaves.
struct TailContext {
  Node** body;
  int count;
  bool hasTags;
  ContextFrame* block;
};

enum class Tail { Done, Go, Return };

bool isFsubr(Node* form, PrimitiveIndex index) {
  if (!symbolp(form->car)) return false;
  Node* fn = lookupFunction(form->car);
  return isType(fn, FSUBR) && fn->index == index;
}

int listLength(Node* list) {
  int n = 0;
  for (; consp(list); list = list->cdr) n++;
  return n;
}

// Evaluates all forms of a list but the last; returns the last.
Node* evalAllButLast(Node* forms) {
  for (; consp(forms->cdr); forms = forms->cdr) evalForm(forms->car);
  return forms->car;
}

// Evaluates a body form. GO to one of the body's tags and RETURN to the
// enclosing block, when they stand in tail position of IF, WHEN, UNLESS,
// COND and PROGN, end the evaluation here instead of by a transfer; all
// other forms are evaluated as usual, so the semantics are the same.
Tail evalInTail(Node* form, const TailContext& ctx, int& resume) {
  Protect p(form);
  for (;;) {
    if (!consp(form) || symValue(sym::EVALHOOK) != NIL) {
      evalForm(form);
      return Tail::Done;
    }
    Node* args = form->cdr;
    int n = listLength(args);
    if (ctx.hasTags && n == 1 && isFsubr(form, PRIM_GO)) {
      int index = tagIndex(ctx.body, ctx.count, args->car);
      if (index >= 0) {
        countEvaluation();
        resume = index + 1;
        return Tail::Go;
      }
    } else if (ctx.block && n <= 1 && isFsubr(form, PRIM_RETURN) && returnsTo(ctx.block)) {
      countEvaluation();
      if (n == 1)
        evalForm(args->car);
      else
        setSingleValue(NIL);
      return Tail::Return;
    } else if ((n == 2 || n == 3) && isFsubr(form, PRIM_IF)) {
      countEvaluation();
      Node* test = evalForm(args->car);
      if (test == NIL && n == 2) {
        setSingleValue(NIL);
        return Tail::Done;
      }
      form = test != NIL ? args->cdr->car : args->cdr->cdr->car;
      continue;
    } else if (isFsubr(form, PRIM_PROGN)) {
      countEvaluation();
      if (n == 0) {
        setSingleValue(NIL);
        return Tail::Done;
      }
      form = evalAllButLast(args);
      continue;
    } else if (n >= 1 && (isFsubr(form, PRIM_WHEN) || isFsubr(form, PRIM_UNLESS))) {
      bool when = isFsubr(form, PRIM_WHEN);
      countEvaluation();
      Node* test = evalForm(args->car);
      setSingleValue(NIL);
      if ((test != NIL) != when || args->cdr == NIL) return Tail::Done;
      form = evalAllButLast(args->cdr);
      continue;
    }
    evalForm(form);
    return Tail::Done;
  }
}

}  // namespace

void enterBlock(ContextFrame& frame, Node* name) {
  variableEnvironment = cons(NIL, variableEnvironment);
  addMarker(makeFrameMarker(frame, name));
}

bool runTagbody(Node** body, int count, ContextFrame* block) {
  TailContext ctx{body, count, false, block};
  for (int i = 0; i < count; i++)
    if (!consp(body[i])) ctx.hasTags = true;
  int resume = 0;
  if (!ctx.hasTags) {
    // Without tags no GO can land here: no frame or marker is needed.
    countEvaluation();
    for (int i = 0; i < count; i++)
      if (consp(body[i]) && evalInTail(body[i], ctx, resume) == Tail::Return) return true;
    return false;
  }
  Node* savedVariables = variableEnvironment;
  Protect p(savedVariables);
  Node** savedPointer = argPointer;
  int savedCount = argCount;
  argPointer = body;
  argCount = count;
  ContextFrame frame;
  FrameGuard guard(frame, GoTarget, NIL);
  argPointer = savedPointer;
  argCount = savedCount;
  variableEnvironment = cons(NIL, variableEnvironment);
  Node* tags = NIL;
  Protect q(tags);
  for (int i = count - 1; i >= 0; i--)
    if (!consp(body[i])) tags = cons(body[i], tags);
  tags = cons(tags, NIL);
  addMarker(makeFrameMarker(frame, tags));
  // A GO that arrives restores the state saved in the frame, from before the
  // body's own lexical frame existed; the body goes on in that frame.
  Node* bodyEnvironment = variableEnvironment;
  Protect r(bodyEnvironment);
  bool returned = false;
  for (bool done = false; !done;) {
    try {
      countEvaluation();
      int i = resume;
      while (i < count) {
        Node* element = body[i++];
        if (!consp(element)) continue;
        Tail how = evalInTail(element, ctx, resume);
        if (how == Tail::Return) {
          returned = true;
          break;
        }
        if (how == Tail::Go) {
          countEvaluation();
          i = resume;
        }
      }
      done = true;
    } catch (Transfer& t) {
      if (!receive(t, frame)) throw;
      resume = t.code;
      variableEnvironment = bodyEnvironment;
      argPointer = savedPointer;
      argCount = savedCount;
    }
  }
  variableEnvironment = savedVariables;
  return returned;
}

bool runLoopBody(Node** body, int count, ContextFrame* block) {
  TailContext ctx{body, count, false, block};
  int resume = 0;
  for (int i = 0; i < count; i++)
    if (consp(body[i]) && evalInTail(body[i], ctx, resume) == Tail::Return) return true;
  return false;
}

void goTo(Node* tag) {
  Node* marker = findMarker([tag](Node* m) { return consp(m->cdr) && memq(tag, m->cdr->car); });
  ContextFrame* frame = marker ? findMarkedFrame(GoTarget, marker) : nullptr;
  if (!frame) signalError("no target for GO", tag);
  int index = tagIndex(frame->argPointer, frame->argCount, tag);
  jumpToFrame(frame, index + 1, NIL);
}

void returnFrom(Node* name, Node* value) {
  Node* marker = blockMarker(name);
  ContextFrame* frame = marker ? findMarkedFrame(ReturnTarget, marker) : nullptr;
  if (!frame || frame->data != name) signalError("no target for RETURN", name);
  jumpToFrame(frame, ReturnTarget, value);
}

void throwTo(Node* tag, Node* value) {
  for (ContextFrame* f = frameChain; f; f = f->link)
    if ((f->kinds & ThrowTarget) && f->data == tag) jumpToFrame(f, ThrowTarget, value);
  signalError("no target for THROW");
}

static Node* primBlock() {
  Node* name = nextArg();
  if (!symbolp(name)) badArgument(name);
  return withBlock(name, [](ContextFrame&) { return evalArgsAsBody(); });
}

Node* takeExitValue() {
  Node* value = NIL;
  if (moreArgs())
    value = evalForm(nextArg());
  else
    setSingleValue(NIL);
  noMoreArgs();
  return value;
}

static Node* primReturn() { returnFrom(NIL, takeExitValue()); }

static Node* primReturnFrom() {
  Node* name = nextSymbolArg();
  Protect p(name);
  returnFrom(name, takeExitValue());
}

static Node* primTagbody() {
  Node** body = argPointer;
  int count = argCount;
  argPointer += count;
  argCount = 0;
  runTagbody(body, count, nullptr);
  setSingleValue(NIL);
  return NIL;
}

static Node* primGo() {
  Node* tag = nextArg();
  noMoreArgs();
  goTo(tag);
}

const PrimitiveRow primitiveRows[] = {
    {PRIM_GO, "GO", KIND_FSUBR, primGo},
    {PRIM_RETURN, "RETURN", KIND_FSUBR, primReturn},
    {220, "BLOCK", KIND_FSUBR | KIND_MV, primBlock},
    {221, "RETURN-FROM", KIND_FSUBR, primReturnFrom},
    {222, "TAGBODY", KIND_FSUBR, primTagbody},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
