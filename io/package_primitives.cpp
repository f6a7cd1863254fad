// The Lisp primitives on packages.
#include <initializer_list>
#include <string>

#include "eval/args.h"
#include "eval/equality.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "io/packages.h"
#include "memory/memory.h"
#include "types/lists.h"

namespace koral {

namespace {

// These are the three packages built by createInitialPackages; RENAME-PACKAGE keeps their first
// name.
bool isSystemPackage(Node* package) {
  return package == koralPackage || package == keywordPackage || package == userPackage;
}

// Puts item at the front of a list slot of the package unless it is already there.
void addToSlot(Node* package, PackageSlot which, Node* item) {
  // The memq check keeps the slot free of duplicates, so repeating USE-PACKAGE or SHADOW adds
  // nothing. package is protected because cons may move objects.
  if (memq(item, slot(package, which))) return;
  Protect p(package);
  Node* cell = cons(item, slot(package, which));
  setSlot(package, which, cell);
}

// The list is fresh, so callers of the list primitives can change the result without touching the
// package's slots.
Node* copyList(Node* list) {
  ListBuilder copy;
  addElements(copy, list);
  return copy.result();
}

// The fresh copy of a list slot of the package argument.
Node* copyOfSlot(PackageSlot which) {
  // Reads and checks the package argument itself, so each PACKAGE-...-LIST primitive is a single
  // call.
  Node* package = packageArg(nextArg());
  noMoreArgs();
  return copyList(slot(package, which));
}

// A new STRING with the characters of the given one.
Node* copyString(Node* string) {
  std::string text(stringText(string), string->size);  // the body may move during allocation
  return makeStringFromBytes(text.data(), uint32_t(text.size()));
}

// Refuses nicknames that are not a list of names, or that name a package other
// than `self`.
void checkNicknames(Node* nicknames, Node* self) {
  // A dotted tail after the last cons is not checked.
  if (!listp(nicknames)) signalError("must be a list", nicknames);
  for (; consp(nicknames); nicknames = cdr(nicknames)) {
    Node* name = designatorName(car(nicknames));
    if (!name) signalError("not a string or symbol", car(nicknames));
    // `self` is NIL for MAKE-PACKAGE, so any name of an existing package is refused.
    // RENAME-PACKAGE passes the package itself, so it may keep names it already has.
    Node* other = findPackage(stringText(name));
    if (!isNil(other) && other != self) signalError("package already exists", car(nicknames));
  }
}

// Names slot: the name, then the nicknames in reverse order of the list.
void setNames(Node* package, Node* name, Node* nicknames) {
  Protect p(package, nicknames);
  // The name is stored as given; callers pass either a copy or a system package's own name. Each
  // nickname is copied and linked just after the name, so name "N" with nicknames ("A" "B") gives
  // ("N" "B" "A").
  Node* names = cons(name, NIL);
  setSlot(package, PK_NAMES, names);
  for (; consp(nicknames); nicknames = cdr(nicknames)) {
    Node* copy = copyString(designatorName(car(nicknames)));
    // The head cell is read through slot again on every round, after the copy has allocated.
    Node* cell = cons(copy, cdr(slot(package, PK_NAMES)));
    setCdr(slot(package, PK_NAMES), cell);
  }
}

// Finds clashes before `user` uses `used`: a clash is any symbol exported by `used` that meets a
// different accessible symbol of the same name in `user`, unless `user` shadows that name. Every
// clash is reported, not only the first.
bool reportUseConflicts(Node* used, Node* user) {
  bool found = false;
  Node* cell = NIL;
  // cell is protected because reportConflict allocates while the walk is in progress.
  Protect p(used, user, cell);
  for (int i = 0; i < PACKAGE_BUCKETS; ++i) {
    for (cell = slot(slot(used, PK_EXTERNAL), i); consp(cell); cell = cdr(cell)) {
      Node* symbol = car(cell);
      const char* name = symbolNameText(symbol);
      Node* other;
      if (findSymbol(name, user, other) != NOT_ACCESSIBLE && other != symbol &&
          !hasShadowingName(user, name)) {
        reportConflict("~&Name conflict of ~s and ~s~%  when using ~s in ~s", symbol, other, used,
                       user);
        found = true;
      }
    }
  }
  return found;
}

// The callers have refused KEYWORD on either side.
void usePackage(Node* user, Node* used) {
  if (used == user) return;
  Protect p(user, used);
  // After the continuable error is continued, the check runs again, so the use is recorded only
  // once no clash remains.
  while (reportUseConflicts(used, user)) {
    signalContinuableError("recheck for conflicts", "name conflicts", unboundMarker);
  }
  // Both directions are recorded; reportExportConflicts later walks PK_USED_BY.
  addToSlot(user, PK_USES, used);
  addToSlot(used, PK_USED_BY, user);
}

void unusePackage(Node* user, Node* used) {
  // If the package is not in these lists, nothing changes.
  setSlot(user, PK_USES, removeFromList(used, slot(user, PK_USES)));
  setSlot(used, PK_USED_BY, removeFromList(user, slot(used, PK_USED_BY)));
}

// Arguments of the list operations: a list or one object standing for itself,
// then the optional package (default *PACKAGE*).
void takeListOperands(Node*& elements, Node*& package) {
  elements = nextArg();
  package = packageArg(optionalArg(currentPackage()));
  noMoreArgs();
  // NIL is a list and stays the empty list; any other single object becomes a one-element list.
  // Example: (EXPORT 'FOO) works on (FOO) in *PACKAGE*.
  if (!listp(elements)) elements = cons(elements, NIL);
}

void checkSymbols(Node* elements, bool namesToo) {
  for (; consp(elements); elements = cdr(elements)) {
    Node* e = car(elements);
    // namesToo lets SHADOW take strings as names.
    if (!symbolp(e) && !(namesToo && stringp(e))) badArgument(e);
  }
}

void checkPackages(Node* elements, bool forUse) {
  for (; consp(elements); elements = cdr(elements)) {
    // Each element goes through packageArg, so an unknown or deleted package signals here even for
    // UNUSE-PACKAGE. Only using KEYWORD is refused.
    if (packageArg(car(elements)) == keywordPackage && forUse) {
      signalError("can't explicitly use KEYWORD package");
    }
  }
}

void exportSymbol(Node* symbol, Node* package) {
  Node* found;
  // The symbol must be the very one accessible under its name. An internal symbol moves to the
  // external table, an inherited one is added there, and an external one is left as it is.
  SymbolStatus status = findSymbol(symbolNameText(symbol), package, found);
  if (status == NOT_ACCESSIBLE || found != symbol) signalError("symbol not accessible", symbol);
  if (status == INTERNAL) takeFromTable(symbol, package, false);
  if (status != EXTERNAL) putInTable(symbol, package, true);
}

// Unlike the use and export checks, this check does not consult shadowing: any different
// accessible symbol of the name is a clash.
bool reportImportConflicts(Node* elements, Node* package) {
  bool found = false;
  Protect p(elements, package);
  for (; consp(elements); elements = cdr(elements)) {
    Node* other;
    Node* symbol = car(elements);
    if (findSymbol(symbolNameText(symbol), package, other) != NOT_ACCESSIBLE && other != symbol) {
      reportConflict("~&Name conflict importing ~s into ~s", symbol, package);
      found = true;
    }
  }
  return found;
}

// When a shadowing symbol goes, two used packages exporting different symbols
// of its name would clash in the package.
void checkUninternConflict(Node* symbol, Node* package) {
  const char* name = symbolNameText(symbol);
  Node* first = nullptr;
  Node* other = nullptr;
  // Walks the used packages in PK_USES order. `first` keeps the first exported symbol of the name,
  // and the lambda returns true at a used package exporting a different one. Example: uses A
  // exporting X1, B exporting nothing and C exporting X2 end with first X1 and other X2.
  findCons(slot(package, PK_USES), [&](Node* used) {
    other = tableSymbol(name, used->car, true);
    if (!other) return false;
    if (!first) first = other;
    return other != first;
  });
  if (other && first && other != first) {
    reportConflict("~&Name conflict of ~s and ~s~%  when uninterning ~s from ~s", first, other,
                   symbol, package);
    signalError("name conflict");
  }
}

}  // namespace

static Node* primMakePackage() {
  Node* name = nextArg();
  // The name is checked before the keywords are read; the test for an existing package comes only
  // after all of them are validated.
  if (!designatorName(name)) badArgument(name);
  Node* nicknames = NIL;
  Node* uses = NIL;
  Node* package = NIL;
  // Every object held across allocation is protected, since cons and makePackage may move objects.
  Protect p(name, nicknames, uses, package);
  keywordArg(sym::K_NICKNAMES, nicknames);
  keywordArg(sym::K_USE, uses);
  checkNicknames(nicknames, NIL);
  if (!listp(uses)) signalError("must be a list", uses);
  // The :USE entries are resolved, and KEYWORD refused, before the package exists, so a bad entry
  // leaves nothing behind.
  checkPackages(uses, true);
  finishKeywordArgs();
  if (!isNil(findPackage(stringText(designatorName(name))))) {
    signalError("package already exists", name);
  }
  package = makePackage();
  setNames(package, copyString(designatorName(name)), nicknames);
  // Each use runs the clash check. The new package has no symbols yet, so only an earlier :USE
  // entry exporting the same name can clash.
  for (; consp(uses); uses = cdr(uses)) usePackage(package, packageArg(car(uses)));
  // The package joins packageList last, so findPackage does not see it while its uses are set up.
  packageList = cons(package, packageList);
  return package;
}

static Node* primInPackage() {
  Node* arg = nextArg();
  noMoreArgs();
  Node* name = designatorName(arg);
  if (!name) badArgument(arg);
  Node* package = findPackage(stringText(name));
  if (isNil(package)) signalError("package not found", arg);
  // Only the value of *PACKAGE* changes. A missing package is an error; it is not created.
  setSymValue(sym::PACKAGE_VAR, package);
  return package;
}

static Node* primExport() {
  Node* elements = NIL;
  Node* package = NIL;
  Protect p(elements, package);
  takeListOperands(elements, package);
  checkSymbols(elements, false);
  // Nothing is done for KEYWORD, because createSymbol puts every keyword in the external table.
  if (package == keywordPackage) return symT;
  // Conflicts are checked for every symbol before any is exported, so a signaled error leaves all
  // of them unexported. After a continue, the whole list is checked again.
  for (;;) {
    bool found = false;
    for (Node* l = elements; consp(l); l = cdr(l)) found |= reportExportConflicts(car(l), package);
    if (!found) break;
    signalContinuableError("recheck for conflicts", "name conflict", unboundMarker);
  }
  for (; consp(elements); elements = cdr(elements)) exportSymbol(car(elements), package);
  return symT;
}

static Node* primUnexport() {
  Node* elements = NIL;
  Node* package = NIL;
  Protect p(elements, package);
  takeListOperands(elements, package);
  checkSymbols(elements, false);
  if (package == keywordPackage) signalError("can't unexport in KEYWORD package");
  for (; consp(elements); elements = cdr(elements)) {
    Node* symbol = car(elements);
    // Only symbols found in the external table move to the internal one; others are skipped
    // without error.
    if (takeFromTable(symbol, package, true)) putInTable(symbol, package, false);
  }
  return symT;
}

static Node* primImport() {
  Node* elements = NIL;
  Node* package = NIL;
  Protect p(elements, package);
  takeListOperands(elements, package);
  checkSymbols(elements, false);
  if (package == keywordPackage) return symT;
  while (reportImportConflicts(elements, package)) {
    signalContinuableError("try importing again", "name conflict", unboundMarker);
  }
  // addPresent leaves a symbol already present under the name in place, and the imported symbol's
  // home package is not changed.
  for (; consp(elements); elements = cdr(elements)) addPresent(car(elements), package);
  return symT;
}

static Node* primShadow() {
  Node* elements = NIL;
  Node* package = NIL;
  Node* symbol = NIL;
  Protect p(elements, package, symbol);
  takeListOperands(elements, package);
  checkSymbols(elements, true);
  if (package == keywordPackage) return symT;
  for (; consp(elements); elements = cdr(elements)) {
    // A copy: creating the symbol allocates, which may move the name's body.
    std::string name = stringText(designatorName(car(elements)));
    SymbolStatus status = findSymbol(name.c_str(), package, symbol);
    // A symbol present here, internal or external, is kept. Otherwise a new internal symbol is
    // created, even when one is inherited, and it hides the inherited one.
    if (status == NOT_ACCESSIBLE || status == INHERITED)
      symbol = createSymbol(name.c_str(), package, false);
    // This list is what the use, export and unintern checks consult through hasShadowingName.
    addToSlot(package, PK_SHADOWING, symbol);
  }
  return symT;
}

static Node* primShadowingImport() {
  Node* elements = NIL;
  Node* package = NIL;
  Node* symbol = NIL;
  Protect p(elements, package, symbol);
  takeListOperands(elements, package);
  checkSymbols(elements, false);
  if (package == keywordPackage) return symT;
  for (; consp(elements); elements = cdr(elements)) {
    symbol = car(elements);
    Node* found;
    SymbolStatus status = findSymbol(symbolNameText(symbol), package, found);
    bool present = status == INTERNAL || status == EXTERNAL;
    // A different symbol present under the name is removed first: from its table, from the
    // shadowing list and, if its home is here, from its home. The same symbol already present
    // stays in its table.
    if (present && found != symbol) removePresent(found, package, status == EXTERNAL);
    // If the name is inherited or absent, the symbol goes into the internal table.
    if (!present || found != symbol) putInTable(symbol, package, false);
    addToSlot(package, PK_SHADOWING, symbol);
  }
  return symT;
}

static Node* primUsePackage() {
  Node* elements = NIL;
  Node* package = NIL;
  Protect p(elements, package);
  takeListOperands(elements, package);
  checkPackages(elements, true);
  // A KEYWORD user is ignored silently, while a KEYWORD in the list was already refused by
  // checkPackages.
  if (package == keywordPackage) return symT;
  for (; consp(elements); elements = cdr(elements)) usePackage(package, packageArg(car(elements)));
  return symT;
}

static Node* primUnusePackage() {
  Node* elements = NIL;
  Node* package = NIL;
  Protect p(elements, package);
  takeListOperands(elements, package);
  checkPackages(elements, false);
  if (package == keywordPackage) return symT;
  for (; consp(elements); elements = cdr(elements)) {
    unusePackage(package, packageArg(car(elements)));
  }
  return symT;
}

static Node* primUnintern() {
  Node* symbol = nextSymbolArg();
  Node* package = packageArg(optionalArg(currentPackage()));
  noMoreArgs();
  Node* found;
  SymbolStatus status = findSymbol(symbolNameText(symbol), package, found);
  // Only a symbol present here, and the very one given, is removed; an inherited or absent symbol
  // gives NIL.
  if ((status != INTERNAL && status != EXTERNAL) || found != symbol) return NIL;
  // The shadowing list is searched by name, and a conflict signals before anything is removed.
  if (hasShadowingName(package, symbolNameText(symbol))) checkUninternConflict(symbol, package);
  removePresent(symbol, package, status == EXTERNAL);
  return symT;
}

static Node* primSymbolPackage() {
  Node* symbol = nextSymbolArg();
  noMoreArgs();
  // This is the home package, which becomes NIL once the symbol is uninterned from it or the
  // package is deleted.
  return symPackage(symbol);
}

static Node* primFindPackage() {
  Node* arg = nextArg();
  noMoreArgs();
  Node* name = designatorName(arg);
  // A non-designator is passed through and tested as a package. A live package object gives
  // itself; any other object, or a deleted package, gives NIL.
  Node* package = name ? findPackage(stringText(name)) : arg;
  return isLivePackage(package) ? package : NIL;
}

static Node* primFindSymbol() {
  Node* name = nextArgOfType(STRING);
  Node* package = packageArg(optionalArg(currentPackage()));
  noMoreArgs();
  Node* symbol;
  SymbolStatus status = findSymbol(stringText(name), package, symbol);
  // Returns two values: the symbol (NIL when not accessible) and :INTERNAL, :EXTERNAL, :INHERITED
  // or NIL. This is why the table entry carries KIND_MV.
  valueCount = 2;
  valueArray[0] = symbol;
  valueArray[1] = statusKeyword(status);
  return symbol;
}

static Node* primFindAllSymbols() {
  Node* arg = nextArg();
  noMoreArgs();
  Node* name = designatorName(arg);
  if (!name) badArgument(arg);
  Node* result = NIL;
  Node* packages = packageList;
  Protect p(name, result, packages);
  for (; consp(packages); packages = cdr(packages)) {
    Node* symbol;
    // memq drops a symbol already found through another package, such as one present in one
    // package and inherited in another.
    if (findSymbol(stringText(name), car(packages), symbol) != NOT_ACCESSIBLE &&
        !memq(symbol, result)) {
      // Symbols are pushed on the front, so the result runs in reverse of the order they were
      // found.
      result = cons(symbol, result);
    }
  }
  return result;
}

static Node* primPackageName() {
  Node* package = packageArg(nextArg());
  noMoreArgs();
  // packageArg has already refused deleted packages, so the names list is not empty.
  return car(slot(package, PK_NAMES));
}

static Node* primPackageNicknames() {
  Node* package = packageArg(nextArg());
  noMoreArgs();
  return copyList(cdr(slot(package, PK_NAMES)));
}

static Node* primPackageUseList() { return copyOfSlot(PK_USES); }
static Node* primPackageUsedByList() { return copyOfSlot(PK_USED_BY); }
static Node* primPackageShadowingSymbols() { return copyOfSlot(PK_SHADOWING); }

static Node* primPackageObarray() {
  Node* package = packageArg(nextArg());
  Node* external = optionalArg(symT);
  noMoreArgs();
  // Returns the table itself, not a copy. A second argument of NIL selects the internal table; any
  // other value, or no argument, selects the external one.
  return slot(package, isNil(external) ? PK_INTERNAL : PK_EXTERNAL);
}

static Node* primPackageValidP() {
  Node* object = nextArg();
  noMoreArgs();
  return isLivePackage(object) ? symT : NIL;
}

static Node* primListAllPackages() {
  noMoreArgs();
  Node* result = NIL;
  Node* packages = packageList;
  Protect p(result, packages);
  // The list is fresh and in reverse packageList order, so changing it leaves packageList intact.
  for (; consp(packages); packages = cdr(packages)) result = cons(car(packages), result);
  return result;
}

static Node* primDeletePackage() {
  Node* package = packageArg(nextArg());
  noMoreArgs();
  // KORAL and KEYWORD are kept and NIL is returned; USER can be deleted.
  if (package == koralPackage || package == keywordPackage) return NIL;
  if (package == currentPackage()) signalError("can't delete the current package");
  if (!isNil(slot(package, PK_USED_BY))) signalError("package is used", slot(package, PK_USED_BY));
  while (consp(slot(package, PK_USES))) unusePackage(package, car(slot(package, PK_USES)));
  for (PackageSlot which : {PK_INTERNAL, PK_EXTERNAL}) {
    Node* table = slot(package, which);
    for (int i = 0; i < PACKAGE_BUCKETS; ++i) {
      for (Node* cell = slot(table, i); consp(cell); cell = cdr(cell)) {
        // Symbols whose home is this package lose their home; symbols homed elsewhere keep theirs.
        if (symPackage(car(cell)) == package) setSymPackage(car(cell), NIL);
      }
      setSlot(table, i, NIL);
    }
  }
  setSlot(package, PK_SHADOWING, NIL);
  // With no names the package is no longer live: packageArg then signals "deleted package", and
  // findPackage can no longer find it.
  setSlot(package, PK_NAMES, NIL);
  packageList = removeFromList(package, packageList);
  return symT;
}

static Node* primRenamePackage() {
  Node* package = packageArg(nextArg());
  Node* newName = nextArg();
  Node* name = designatorName(newName);
  if (!name) badArgument(newName);
  Node* nicknames = optionalArg(NIL);
  if (!listp(nicknames)) badArgument(nicknames);
  noMoreArgs();
  Protect p(package, newName, name, nicknames);
  // For the system packages the new name is replaced by their current first name, so only the
  // nicknames change.
  if (isSystemPackage(package)) name = car(slot(package, PK_NAMES));
  Node* other = findPackage(stringText(name));
  if (!isNil(other) && other != package) signalError("packages already exists", newName);
  checkNicknames(nicknames, package);
  // Other packages get a copy of the name, so the caller's string is not shared.
  if (!isSystemPackage(package)) name = copyString(name);
  setNames(package, name, nicknames);
  return package;
}

const PrimitiveRow primitiveRows[] = {
    {399, "MAKE-PACKAGE", KIND_SUBR, primMakePackage},
    {400, "IN-PACKAGE", KIND_FSUBR, primInPackage},
    {401, "EXPORT", KIND_SUBR, primExport},
    {402, "UNEXPORT", KIND_SUBR, primUnexport},
    {403, "IMPORT", KIND_SUBR, primImport},
    {404, "SYMBOL-PACKAGE", KIND_SUBR, primSymbolPackage},
    {405, "USE-PACKAGE", KIND_SUBR, primUsePackage},
    {406, "UNUSE-PACKAGE", KIND_SUBR, primUnusePackage},
    {407, "PACKAGE-USE-LIST", KIND_SUBR, primPackageUseList},
    {408, "PACKAGE-USED-BY-LIST", KIND_SUBR, primPackageUsedByList},
    {409, "PACKAGE-SHADOWING-SYMBOLS", KIND_SUBR, primPackageShadowingSymbols},
    {410, "PACKAGE-NAME", KIND_SUBR, primPackageName},
    {411, "PACKAGE-NICKNAMES", KIND_SUBR, primPackageNicknames},
    {412, "PACKAGE-OBARRAY", KIND_SUBR, primPackageObarray},
    {413, "PACKAGE-VALID-P", KIND_SUBR, primPackageValidP},
    {414, "LIST-ALL-PACKAGES", KIND_SUBR, primListAllPackages},
    {415, "UNINTERN", KIND_SUBR, primUnintern},
    {416, "SHADOW", KIND_SUBR, primShadow},
    {417, "SHADOWING-IMPORT", KIND_SUBR, primShadowingImport},
    {418, "FIND-PACKAGE", KIND_SUBR, primFindPackage},
    {419, "FIND-SYMBOL", KIND_SUBR | KIND_MV, primFindSymbol},
    {420, "DELETE-PACKAGE", KIND_SUBR, primDeletePackage},
    {421, "RENAME-PACKAGE", KIND_SUBR, primRenamePackage},
    {422, "FIND-ALL-SYMBOLS", KIND_SUBR, primFindAllSymbols},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
