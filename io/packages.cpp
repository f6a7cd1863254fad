// Packages: the two symbol tables of a package, lookup and creation of symbols,
// the export conflict check and the initial packages.
#include "io/packages.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "eval/errors.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/format.h"
#include "io/streams.h"
#include "memory/memory.h"
#include "memory/registry.h"
#include "types/lists.h"

namespace koral {

Node* packageList = NIL;

namespace {

// markPackages marks the package list on each collection, and resetPackages empties it; the
// registration hooks both in.
void markPackages() { markRoot(packageList); }
void resetPackages() { packageList = NIL; }
const SubsystemRegistration registration{{markPackages, resetPackages}};

Node* tableOf(Node* package, bool external) {
  return slot(package, external ? PK_EXTERNAL : PK_INTERNAL);
}

// Names are compared with strcmp, so lookup is exact and case-sensitive.
Node* findInBucket(Node* bucket, const char* name) {
  for (; consp(bucket); bucket = cdr(bucket)) {
    if (strcmp(symbolNameText(car(bucket)), name) == 0) return car(bucket);
  }
  return nullptr;
}

// A package with the given names, put at the front of the package list.
Node* makeInitialPackage(std::initializer_list<const char*> names) {
  Node* package = makePackage();
  Node* list = NIL;
  Protect p(package, list);
  // Walks the names backwards so that consing leaves them in the given order, with the first one
  // as the package name.
  for (const char* const* name = names.end(); name != names.begin();) {
    --name;
    list = cons(makeString(*name), list);
  }
  setSlot(package, PK_NAMES, list);
  packageList = cons(package, packageList);
  return package;
}

}  // namespace

unsigned hashText(const char* text, unsigned size) {
  uint32_t h = 0;
  for (const char* p = text; *p; ++p) {
    // Each character is sign-extended before the xor. Example: "AB" gives h = 65, then (65 << 1) ^
    // 66 = 192, and with a size of 31 the bucket is 192 % 31 = 6.
    h = (h << 1) ^ uint32_t(int32_t(static_cast<signed char>(*p)));
  }
  // The signed remainder is negative when h has its top bit set; taking its absolute value keeps
  // the result within 0 to size-1.
  int32_t r = int32_t(h) % int32_t(size);
  return unsigned(r < 0 ? -r : r);
}

void createInitialPackages() {
  packageList = NIL;
  koralPackage = makeInitialPackage({"KORAL", "CL", "COMMON-LISP", "LISP"});
  keywordPackage = makeInitialPackage({"KEYWORD"});
  userPackage = makeInitialPackage({"USER", "CL-USER", "COMMON-LISP-USER"});
  // USER is made to use KORAL by setting both slots directly, with no clash check.
  Node* cell = cons(koralPackage, NIL);
  setSlot(userPackage, PK_USES, cell);
  cell = cons(userPackage, NIL);
  setSlot(koralPackage, PK_USED_BY, cell);

  // *PACKAGE* is external in KORAL, starts bound to KORAL and is made special.
  sym::PACKAGE_VAR = createSymbol("*PACKAGE*", koralPackage, true);
  setSymValue(sym::PACKAGE_VAR, koralPackage);
  sym::PACKAGE_VAR->symbolFlags |= SYM_SPECIAL;
}

Node* findPackage(const char* name) {
  // Packages are searched in packageList order, and every name of each is tried. Deleted packages
  // have no names, so they never match.
  for (Node* l = packageList; consp(l); l = cdr(l)) {
    for (Node* n = slot(car(l), PK_NAMES); consp(n); n = cdr(n)) {
      if (strcmp(stringText(car(n)), name) == 0) return car(l);
    }
  }
  return NIL;
}

bool isLivePackage(Node* package) {
  return isType(package, PACKAGE) && !isNil(slot(package, PK_NAMES));
}

Node* tableSymbol(const char* name, Node* package, bool external) {
  return findInBucket(slot(tableOf(package, external), hashText(name, PACKAGE_BUCKETS)), name);
}

SymbolStatus findSymbol(const char* name, Node* package, Node*& symbol) {
  // Looks in the internal table first, then the external table, then the exports of each used
  // package in PK_USES order; the first hit wins.
  if ((symbol = tableSymbol(name, package, false))) return INTERNAL;
  if ((symbol = tableSymbol(name, package, true))) return EXTERNAL;
  Node* found = nullptr;
  findCons(slot(package, PK_USES),
           [&](Node* used) { return (found = tableSymbol(name, used->car, true)) != nullptr; });
  symbol = found ? found : NIL;
  return found ? INHERITED : NOT_ACCESSIBLE;
}

Node* internSymbol(const char* name, Node* package) {
  // A deleted package gives NIL. A new symbol goes into the internal table.
  if (!isLivePackage(package)) return NIL;
  Node* symbol;
  if (findSymbol(name, package, symbol) != NOT_ACCESSIBLE) return symbol;
  return createSymbol(name, package, false);
}

Node* createSymbol(const char* name, Node* package, bool external) {
  // The name may lie in a string body, which the collector moves.
  std::string text(name);
  Node* symbol = NIL;
  Protect p(package, symbol);
  bool keyword = package == keywordPackage;
  symbol = makeSymbol(text.c_str());
  setSymPackage(symbol, package);
  // Keywords are always external, and they are checked like an export before they enter the table.
  // The check repeats after each continue.
  if (keyword || external) {
    while (reportExportConflicts(symbol, package)) {
      signalContinuableError("recheck for conflicts", "name conflict", unboundMarker);
    }
  }
  putInTable(symbol, package, keyword || external);
  if (keyword) {
    setSymValue(symbol, symbol);
    // A keyword's value is itself, and it is special and constant.
    symbol->symbolFlags = SYM_SPECIAL | SYM_CONSTANT;
  }
  return symbol;
}

void putInTable(Node* symbol, Node* package, bool external) {
  Protect p(symbol, package);
  unsigned i = hashText(symbolNameText(symbol), PACKAGE_BUCKETS);
  // There is no duplicate check here; callers decide whether the symbol is already present.
  Node* cell = cons(symbol, slot(tableOf(package, external), i));
  setSlot(tableOf(package, external), i, cell);
}

bool takeFromTable(Node* symbol, Node* package, bool external) {
  Node* table = tableOf(package, external);
  unsigned i = hashText(symbolNameText(symbol), PACKAGE_BUCKETS);
  Node* previous = nullptr;
  // Only the first occurrence is unlinked. previous tracks the cell before it and is null at the
  // head of the bucket.
  for (Node* cell = slot(table, i); consp(cell); previous = cell, cell = cdr(cell)) {
    if (car(cell) != symbol) continue;
    if (previous) {
      setCdr(previous, cdr(cell));
    } else {
      setSlot(table, i, cdr(cell));
    }
    return true;
  }
  return false;
}

void addPresent(Node* symbol, Node* package) {
  Node* found;
  SymbolStatus status = findSymbol(symbolNameText(symbol), package, found);
  if (status == INTERNAL || status == EXTERNAL) return;
  putInTable(symbol, package, false);
}

void removePresent(Node* symbol, Node* package, bool fromExternal) {
  takeFromTable(symbol, package, fromExternal);
  // Only one table is touched, the one chosen by fromExternal.
  if (symPackage(symbol) == package) setSymPackage(symbol, NIL);
  setSlot(package, PK_SHADOWING, removeFromList(symbol, slot(package, PK_SHADOWING)));
}

Node* removeFromList(Node* item, Node* list) {
  while (consp(list) && car(list) == item) list = cdr(list);
  for (Node* cell = list; consp(cell) && consp(cdr(cell));) {
    if (car(cdr(cell)) == item) {
      setCdr(cell, cdr(cdr(cell)));
    } else {
      cell = cdr(cell);
    }
  }
  return list;
}

bool hasShadowingName(Node* package, const char* name) {
  for (Node* l = slot(package, PK_SHADOWING); consp(l); l = cdr(l)) {
    // Matches by name, not by identity.
    if (strcmp(symbolNameText(car(l)), name) == 0) return true;
  }
  return false;
}

bool reportExportConflicts(Node* symbol, Node* package) {
  bool found = false;
  Node* users = slot(package, PK_USED_BY);
  // These are protected because reportConflict allocates while the used-by list is walked.
  Protect p(symbol, package, users);
  for (; consp(users); users = cdr(users)) {
    Node* user = car(users);
    const char* name = symbolNameText(symbol);
    Node* other;
    if (findSymbol(name, user, other) != NOT_ACCESSIBLE && other != symbol &&
        !hasShadowingName(user, name)) {
      reportConflict("~&Name conflict with ~s in ~s~%  when exporting ~s from ~s", other, user,
                     symbol, package);
      found = true;
    }
  }
  return found;
}

void reportConflict(const char* control, Node* a, Node* b, Node* c, Node* d) {
  Node* stream = debugIo();
  Node* args[] = {a, b, c, d};
  Node* text = NIL;
  // The stream and all four objects are protected, because makeString and formatting allocate.
  Protect p(stream, text, args[0], args[1], args[2], args[3]);
  text = makeString(control);
  formatToStream(stream, text, 4, args);
}

Node* currentPackage() { return symValue(sym::PACKAGE_VAR); }

const char* packageName(Node* package) {
  Node* names = slot(package, PK_NAMES);
  return isNil(names) ? nullptr : stringText(car(names));
}

Node* designatorName(Node* object) {
  if (stringp(object)) return object;
  if (symbolp(object)) return symName(object);
  return nullptr;
}

Node* packageArg(Node* designator) {
  Node* package = designator;
  if (Node* name = designatorName(designator)) {
    package = findPackage(stringText(name));
    if (isNil(package)) signalError("package not found", designator);
  } else if (!isType(designator, PACKAGE)) {
    badArgument(designator);
  }
  // A PACKAGE object passes the type test even after deletion, so liveness is checked on every
  // path.
  if (!isLivePackage(package)) signalError("deleted package");
  return package;
}

Node* statusKeyword(SymbolStatus status) {
  switch (status) {
    case INTERNAL:
      return sym::K_INTERNAL;
    case EXTERNAL:
      return sym::K_EXTERNAL;
    case INHERITED:
      return sym::K_INHERITED;
    default:
      return NIL;
  }
}

}  // namespace koral
