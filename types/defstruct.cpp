// DEFSTRUCT: a structure type's slot list and print function as properties of
// its name, and its constructor, predicate, copier, accessors and setters as
// closures over the structure primitives.
#include <string>

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/property_lists.h"
#include "eval/symbols.h"
#include "io/packages.h"

namespace koral {

namespace {

Node* list1(Node* x) { return cons(x, NIL); }

Node* propertyValue(Node* symbol, Node* property) {
  Node* cell = findProperty(symPlist(symbol), property);
  return cell == NIL ? NIL : cell->car;
}

// What DEFSTRUCT has gathered so far. The slot list holds one entry
// (slot-name init-form) per slot, in slot order.
struct Definition {
  Definition(Node* structureName, Node* inPackage)
      : name(structureName), package(inPackage), prefix(symbolNameText(name) + std::string("-")) {}
  Node* name;
  Node* package;
  std::string prefix;
  uint32_t count = 0;
  ListBuilder slots;
};

// A symbol of a generated name in the current package.
Node* generatedSymbol(const Definition& def, const std::string& name) {
  return internSymbol(name.c_str(), def.package);
}

// Defines a function (closure of kind LAMBDA) named by the symbol; it captures
// the given environments.
Node* defineFunction(Node* symbol, Node* lambdaList, Node* bodyForm, Node* env, Node* fenv) {
  Protect p(symbol);
  Node* body = list1(bodyForm);
  Node* closure = makeLambdaClosure(symbol, sym::LAMBDA, lambdaList, body, env, fenv);
  setSymFunction(symbol, closure);
  return closure;
}

// The init form of a slot: NIL, or a one-element list holding a closure
// without parameters whose body is the form, over the current environments.
Node* wrapInitForm(Node* form) {
  if (form == NIL) return NIL;
  Node* body = list1(form);
  return list1(makeLambdaClosure(NIL, sym::LAMBDA, NIL, body, variableEnvironment,
                                 functionEnvironment));
}

// A slot description: a symbol, or a list (slot-name [init-form]).
void parseSlotDescription(Node* description, Node*& name, Node*& form) {
  if (symbolp(description)) {
    name = description;
    form = NIL;
  } else if (consp(description) && symbolp(description->car)) {
    name = description->car;
    form = consp(description->cdr) ? description->cdr->car : NIL;
  } else {
    signalError("bad slot description", description);
  }
}

// The next slot: its accessor (S) -> (%STRUCT-REF S i), the accessor's *SETF*
// setter (S X) -> (%STRUCT-SET S i X), and its entry in the slot list.
void addSlot(Definition& def, Node* slotName, Node* initForm) {
  Protect p(slotName, initForm);
  Node* index = makeFixnum(int32_t(++def.count));
  Node* accessor = NIL;
  Node* lambdaList = NIL;
  Protect q(index, accessor, lambdaList);
  accessor = generatedSymbol(def, def.prefix + symbolNameText(slotName));
  lambdaList = list1(sym::SYM_S);
  defineFunction(accessor, lambdaList, list3(sym::STRUCT_REF, sym::SYM_S, index), NIL, NIL);
  lambdaList = list2(sym::SYM_S, sym::SYM_X);
  Node* body = list1(list4(sym::STRUCT_SET, sym::SYM_S, index, sym::SYM_X));
  Node* setter = makeLambdaClosure(NIL, sym::LAMBDA, lambdaList, body, NIL, NIL);
  putProperty(accessor, setter, sym::SETF_PROP);
  def.slots.add(list2(slotName, initForm));
}

// The symbol argument of an option (KEY symbol ...).
Node* optionSymbol(Node* option, const char* message) {
  Node* rest = option->cdr;
  if (!consp(rest)) signalError(message, option);
  if (!symbolp(rest->car)) signalError(message, rest->car);
  return rest->car;
}

// (:INCLUDE name slot-description*): the included type's slots come first;
// the descriptions change the init forms of slots taken over.
void includeSlots(Definition& def, Node* option) {
  Node* included = optionSymbol(option, "expecting a structure name");
  Node* entries = propertyValue(included, sym::STRUCT_SLOTS);
  Node* name = NIL;
  Node* form = NIL;
  Protect p(entries, name, form);
  for (; consp(entries); entries = entries->cdr) {
    parseSlotDescription(entries->car, name, form);
    addSlot(def, name, form);
  }
  for (Node* d = option->cdr->cdr; consp(d); d = d->cdr) {
    parseSlotDescription(d->car, name, form);
    Node* entry = NIL;
    for (Node* s = def.slots.result(); consp(s) && entry == NIL; s = s->cdr)
      if (s->car->car == name) entry = s->car;
    if (entry == NIL) signalError("unknown slot name", name);
    Protect q(entry);
    Node* init = wrapInitForm(form);
    entry->cdr->car = init;
  }
}

void applyOption(Definition& def, Node* option) {
  if (symbolp(option)) signalError("unknown option", option);
  if (!consp(option) || !symbolp(option->car)) signalError("bad option syntax", option);
  Node* key = option->car;
  if (key == sym::K_CONC_NAME) {
    def.prefix = symbolNameText(optionSymbol(option, "expecting a symbol"));
  } else if (key == sym::K_INCLUDE) {
    includeSlots(def, option);
  } else if (key == sym::K_PRINT_FUNCTION) {
    Node* function = optionSymbol(option, "expecting a print function name");
    putProperty(def.name, function, sym::STRUCT_PRINT_FUNCTION);
  } else {
    signalError("unknown option", option);
  }
}

// MAKE-name: (&KEY (slot init-form) ...) -> (%MAKE-STRUCT (QUOTE name) slot ...),
// over the environments of the DEFSTRUCT.
void defineConstructor(Definition& def, Node* slots) {
  Node* lambdaList = cons(sym::AMP_KEY, slots);
  Protect p(lambdaList);
  ListBuilder call;
  call.add(sym::MAKE_STRUCT);
  call.add(list2(sym::QUOTE, def.name));
  for (Node* s = slots; consp(s); s = s->cdr) call.add(s->car->car);
  Node* symbol = generatedSymbol(def, "MAKE-" + std::string(symbolNameText(def.name)));
  defineFunction(symbol, lambdaList, call.result(), variableEnvironment, functionEnvironment);
}

// name-P: (X) -> (%STRUCT-TYPE-P (QUOTE name) X); COPY-name: (X) -> (%COPY-STRUCT X).
void definePredicateAndCopier(Definition& def) {
  std::string name = symbolNameText(def.name);
  Node* lambdaList = list1(sym::SYM_X);
  Node* form = NIL;
  Protect p(lambdaList, form);
  form = list3(sym::STRUCT_TYPE_P, list2(sym::QUOTE, def.name), sym::SYM_X);
  defineFunction(generatedSymbol(def, name + "-P"), lambdaList, form, NIL, NIL);
  form = list2(sym::COPY_STRUCT, sym::SYM_X);
  defineFunction(generatedSymbol(def, "COPY-" + name), lambdaList, form, NIL, NIL);
}

}  // namespace

// (DEFSTRUCT name-and-options [documentation] slot-description*). Errors are
// signalled as the arguments are worked through: what was defined before one
// stays defined.
static Node* primDefstruct() {
  Node* head = nextArg();
  Node* name = consp(head) ? head->car : head;
  if (!symbolp(name)) signalError("expecting a structure name", head);
  Definition def(name, packageArg(currentPackage()));
  Node* slotName = NIL;
  Node* form = NIL;
  Protect p(def.package, slotName, form);
  for (Node* o = consp(head) ? head->cdr : NIL; consp(o); o = o->cdr) applyOption(def, o->car);
  if (moreArgs() && stringp(peekArg())) nextArg();
  while (moreArgs()) {
    parseSlotDescription(nextArg(), slotName, form);
    addSlot(def, slotName, wrapInitForm(form));
  }
  Node* slots = def.slots.result();
  putProperty(name, slots, sym::STRUCT_SLOTS);
  defineConstructor(def, slots);
  definePredicateAndCopier(def);
  return name;
}

const PrimitiveRow primitiveRows[] = {
    {346, "DEFSTRUCT", KIND_FSUBR, primDefstruct},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
