// The initial symbols, constants and system variables of a fresh start.
#include "eval/symbols.h"

#include <initializer_list>

#include "eval/declarations.h"
#include "eval/primitives.h"
#include "eval/stacks.h"
#include "eval/toplevel.h"
#include "io/packages.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/memory.h"
#include "memory/registry.h"
#include "types/numbers.h"
#include "types/objects.h"

namespace koral {

// The packages stay NIL until they are created or found again in a restored image.
Node* koralPackage = NIL;
Node* keywordPackage = NIL;
Node* userPackage = NIL;

namespace sym {
// Each symbol variable of the four lists starts null and is filled by internAll.
#define KORAL_DEFINE_SYMBOL(var, name) Node* var = nullptr;
KORAL_INITIAL_SYMBOLS(KORAL_DEFINE_SYMBOL)
KORAL_SYSTEM_SYMBOLS(KORAL_DEFINE_SYMBOL)
KORAL_LATE_SYMBOLS(KORAL_DEFINE_SYMBOL)
KORAL_OBJECT_SYMBOLS(KORAL_DEFINE_SYMBOL)
Node* PACKAGE_VAR = nullptr;
#undef KORAL_DEFINE_SYMBOL
}  // namespace sym

namespace {

// A new heap (a restored image) leaves every symbol held here pointing into
// the old one: they are forgotten until they are found again, so that nothing
// on the way (a collection's *GC-FLAG* check) reads a freed node.
void forgetInterpreterSymbols() {
#define KORAL_FORGET_SYMBOL(var, name) sym::var = nullptr;
  KORAL_INITIAL_SYMBOLS(KORAL_FORGET_SYMBOL)
  KORAL_SYSTEM_SYMBOLS(KORAL_FORGET_SYMBOL)
  KORAL_LATE_SYMBOLS(KORAL_FORGET_SYMBOL)
  KORAL_OBJECT_SYMBOLS(KORAL_FORGET_SYMBOL)
#undef KORAL_FORGET_SYMBOL
  sym::PACKAGE_VAR = nullptr;
  // T is forgotten too, since it also lives in the heap.
  symT = nullptr;
  koralPackage = keywordPackage = userPackage = NIL;
}

// The registration pairs no mark function with this reset.
const SubsystemRegistration registration{{nullptr, forgetInterpreterSymbols}};

}  // namespace

// A symbol already accessible in the package under that name is returned, even if it is inherited;
// only otherwise is a new one created there.
Node* internExternal(const char* name, Node* package) {
  Node* symbol;
  if (findSymbol(name, package, symbol) != NOT_ACCESSIBLE) return symbol;
  return createSymbol(name, package, true);
}

Node* internName(const char* name) {
  // A leading colon sends the rest of the name to KEYWORD, so ":UPCASE" becomes UPCASE there.
  if (name[0] == ':') return internExternal(name + 1, keywordPackage);
  return internExternal(name, currentPackage());
}

namespace {

void makeSpecial(Node* symbol, Node* value) {
  setSymValue(symbol, value);
  symbol->symbolFlags |= SYM_SPECIAL;
}

// Enters NIL in KORAL as an external symbol with KORAL as its home.
void enterNil() {
  // NIL exists before any package, so it is given KORAL as its home here.
  setSymPackage(NIL, koralPackage);
  putInTable(NIL, koralPackage, true);
}

// The initial, late and object lists follow the current package and the colon rule of internName.
// The system list always goes into KORAL.
void internAll() {
#define KORAL_INTERN(var, name) sym::var = internName(name);
  KORAL_INITIAL_SYMBOLS(KORAL_INTERN)
#undef KORAL_INTERN
#define KORAL_INTERN_SYSTEM(var, name) sym::var = internExternal(name, koralPackage);
  KORAL_SYSTEM_SYMBOLS(KORAL_INTERN_SYSTEM)
#undef KORAL_INTERN_SYSTEM
#define KORAL_INTERN(var, name) sym::var = internName(name);
  KORAL_LATE_SYMBOLS(KORAL_INTERN)
  KORAL_OBJECT_SYMBOLS(KORAL_INTERN)
#undef KORAL_INTERN
}

void setStreamVariables() {
  // A single console stream serves all six stream variables.
  Node* console = makeFileStream(CONSOLE_SLOT, SF_READABLE | SF_WRITABLE);
  Protect p(console);
  for (Node* s : {sym::ERROR_OUTPUT, sym::TERMINAL_IO, sym::STANDARD_INPUT, sym::STANDARD_OUTPUT,
                  sym::DEBUG_IO, sym::TRACE_OUTPUT})
    makeSpecial(s, console);
}

void setSystemVariables() {
  for (Node* s : {sym::EVALHOOK, sym::APPLYHOOK, sym::TRACELIST, sym::TRACENABLE, sym::TRACELIMIT,
                  sym::BREAKENABLE, sym::GC_FLAG, sym::GC_HOOK, sym::READ_BASE, sym::PRINT_BASE,
                  sym::FLOAT_FORMAT, sym::PRINT_LEVEL, sym::PRINT_LENGTH, sym::READ_SUPPRESS,
                  sym::DISPLACE_MACROS, sym::STARTUP_FUNCTIONS})
    makeSpecial(s, NIL);
  makeSpecial(sym::RANDOM_STATE_VAR, makeRandomState(1));
  makeSpecial(sym::PRINT_CASE, sym::K_UPCASE);
  makeSpecial(sym::READTABLE_CASE, sym::K_UPCASE);
  makeSpecial(sym::LOAD_FILE_ARGUMENTS, symT);
  makeSpecial(sym::COMMAND_LINE, NIL);
  makeSpecial(sym::CREDIT, symT);
  // *FEATURES* is only marked special here; its value is not touched.
  sym::FEATURES->symbolFlags |= SYM_SPECIAL;
}

// The shared bignums 0 and -1, kept when a restored image already has them.
void defineBignumConstants() {
  Node* zero = internName("*big0*");
  // A restored image that already holds the constant keeps it, so existing references stay valid.
  if (symValue(zero) == unboundMarker) defineConstant(zero, bignumFromValue(BigInt{}));
  Node* minusOne = internName("*big-1*");
  if (symValue(minusOne) == unboundMarker)
    defineConstant(minusOne, bignumFromValue(bigIntFromInt64(-1)));
}

// Each alias copies its target's function as it is now, so a later redefinition of CAR does not
// change FIRST. This is why it runs after definePrimitives.
void defineAliases() {
  static const char* const aliases[][2] = {{"NOT", "NULL"},      {"FIRST", "CAR"},
                                           {"SECOND", "CADR"},   {"THIRD", "CADDR"},
                                           {"FOURTH", "CADDDR"}, {"REST", "CDR"}};
  for (const auto& alias : aliases) {
    Node* target = internName(alias[1]);
    setSymFunction(internName(alias[0]), symFunction(target));
  }
}

// The constants and the symbols the interpreter refers to directly, interned
// in KORAL (existing ones reused), and a fresh console stream.
void internInterpreterSymbols() {
  // T is defined as itself before internAll, and symT is set first because later steps use it.
  symT = internName("T");
  defineConstant(symT, symT);
  Node* units = internName("INTERNAL-TIME-UNITS-PER-SECOND");
  defineConstant(units, makeFixnum(1000));
  Node* pi = internName("PI");
  defineConstant(pi, makeFlonum(3.141592653589793));
  internAll();
  setStreamVariables();
}

}  // namespace

void createInitialSymbols() {
  createInitialPackages();
  // This relies on sym::PACKAGE_VAR already existing after createInitialPackages. KORAL is made
  // current so that internName puts the names there.
  Node* savedPackage = symValue(sym::PACKAGE_VAR);
  Protect p(savedPackage);
  setSymValue(sym::PACKAGE_VAR, koralPackage);
  enterNil();
  internInterpreterSymbols();
  Node* data = internName("DATA");
  // The slot list is ((DATA NIL)), so the plist of RANDOM-STATE becomes (STRUCT-SLOTS ((DATA
  // NIL))).
  Node* slots = cons(cons(data, cons(NIL, NIL)), NIL);
  setSymPlist(sym::RANDOM_STATE, cons(sym::STRUCT_SLOTS, cons(slots, NIL)));
  defineBignumConstants();
  // The steps from here run with the saved package current, so definePrimitives, defineAliases and
  // the TOP-LEVEL-LOOP lookup intern into it. USER becomes current only at the end.
  setSymValue(sym::PACKAGE_VAR, savedPackage);

  initReadtable();
  sym::READTABLE->symbolFlags |= SYM_SPECIAL;
  createClasses();
  setSystemVariables();
  definePrimitives();
  defineAliases();
  // TOP-LEVEL-LOOP must already have its function, which comes from the primitive rows defined
  // just above.
  makeSpecial(sym::TOP_LEVEL_LOOP, symFunction(internName("TOP-LEVEL-LOOP")));
  setSymValue(sym::PACKAGE_VAR, userPackage);
}

// The three packages are found by name, and a missing one is fatal. *PACKAGE* is found first
// because interning reads it through currentPackage.
void rebuildInitialSymbols() {
  koralPackage = findPackage("KORAL");
  keywordPackage = findPackage("KEYWORD");
  userPackage = findPackage("USER");
  if (koralPackage == NIL || keywordPackage == NIL || userPackage == NIL)
    fatalError("image file corrupted");
  sym::PACKAGE_VAR = internExternal("*PACKAGE*", koralPackage);
  Node* savedPackage = symValue(sym::PACKAGE_VAR);
  Protect p(savedPackage);
  setSymValue(sym::PACKAGE_VAR, koralPackage);
  // Existing symbols are reused, the constants are defined again and a new console stream replaces
  // the stored one.
  internInterpreterSymbols();
  defineBignumConstants();
  // A saved package that is no longer live falls back to USER.
  if (!isLivePackage(savedPackage)) savedPackage = userPackage;
  setSymValue(sym::PACKAGE_VAR, savedPackage);
}

}  // namespace koral
