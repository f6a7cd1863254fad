// The symbols the interpreter refers to directly, interned by name at start-up
// in this order.
#pragma once

#include "memory/node.h"

namespace koral {

// X(variable, "NAME"): a name beginning with ':' is a keyword.
#define KORAL_INITIAL_SYMBOLS(X)                  \
  X(DOT, ".")                                     \
  X(QUOTE, "QUOTE")                               \
  X(IDENTITY, "IDENTITY")                         \
  X(FUNCTION, "FUNCTION")                         \
  X(BACKQUOTE, "BACKQUOTE")                       \
  X(COMMA, "COMMA")                               \
  X(COMMA_AT, "COMMA-AT")                         \
  X(LAMBDA, "LAMBDA")                             \
  X(MACRO, "MACRO")                               \
  X(EQL, "EQL")                                   \
  X(FEATURES, "*FEATURES*")                       \
  X(READ_BASE, "*READ-BASE*")                     \
  X(PRINT_BASE, "*PRINT-BASE*")                   \
  X(FLOAT_FORMAT, "*FLOAT-FORMAT*")               \
  X(PLUS, "+")                                    \
  X(PLUS2, "++")                                  \
  X(PLUS3, "+++")                                 \
  X(STAR, "*")                                    \
  X(STAR2, "**")                                  \
  X(STAR3, "***")                                 \
  X(MINUS, "-")                                   \
  X(SETF_PROP, "*SETF*")                          \
  X(SETF_LAMBDA_PROP, "*SETF-LAMBDA*")            \
  X(GETF, "GETF")                                 \
  X(CAR, "CAR")                                   \
  X(CDR, "CDR")                                   \
  X(NTH, "NTH")                                   \
  X(AREF, "AREF")                                 \
  X(GET, "GET")                                   \
  X(SYMBOL_VALUE, "SYMBOL-VALUE")                 \
  X(SYMBOL_FUNCTION, "SYMBOL-FUNCTION")           \
  X(SYMBOL_PLIST, "SYMBOL-PLIST")                 \
  X(ELT, "ELT")                                   \
  X(APPLY, "APPLY")                               \
  X(GETHASH, "GETHASH")                           \
  X(READ_SUPPRESS, "*READ-SUPPRESS*")             \
  X(READTABLE, "*READTABLE*")                     \
  X(K_WHITE_SPACE, ":WHITE-SPACE")                \
  X(K_CONSTITUENT, ":CONSTITUENT")                \
  X(K_NMACRO, ":NMACRO")                          \
  X(K_TMACRO, ":TMACRO")                          \
  X(K_SESCAPE, ":SESCAPE")                        \
  X(K_MESCAPE, ":MESCAPE")                        \
  X(K_TEST, ":TEST")                              \
  X(K_TEST_NOT, ":TEST-NOT")                      \
  X(K_DIRECTION, ":DIRECTION")                    \
  X(K_INPUT, ":INPUT")                            \
  X(K_OUTPUT, ":OUTPUT")                          \
  X(K_IO, ":IO")                                  \
  X(K_PROBE, ":PROBE")                            \
  X(K_ELEMENT_TYPE, ":ELEMENT-TYPE")              \
  X(K_IF_EXISTS, ":IF-EXISTS")                    \
  X(K_IF_DOES_NOT_EXIST, ":IF-DOES-NOT-EXIST")    \
  X(K_ERROR, ":ERROR")                            \
  X(K_RENAME, ":RENAME")                          \
  X(K_NEW_VERSION, ":NEW-VERSION")                \
  X(K_OVERWRITE, ":OVERWRITE")                    \
  X(K_APPEND, ":APPEND")                          \
  X(K_SUPERSEDE, ":SUPERSEDE")                    \
  X(K_RENAME_AND_DELETE, ":RENAME-AND-DELETE")    \
  X(K_CREATE, ":CREATE")                          \
  X(PRINT_CASE, "*PRINT-CASE*")                   \
  X(K_UPCASE, ":UPCASE")                          \
  X(K_DOWNCASE, ":DOWNCASE")                      \
  X(K_CAPITALIZE, ":CAPITALIZE")                  \
  X(READTABLE_CASE, "*READTABLE-CASE*")           \
  X(K_PRESERVE, ":PRESERVE")                      \
  X(K_INVERT, ":INVERT")                          \
  X(PRINT_LEVEL, "*PRINT-LEVEL*")                 \
  X(PRINT_LENGTH, "*PRINT-LENGTH*")               \
  X(K_START, ":START")                            \
  X(K_END, ":END")                                \
  X(K_START1, ":START1")                          \
  X(K_END1, ":END1")                              \
  X(K_START2, ":START2")                          \
  X(K_END2, ":END2")                              \
  X(K_VERBOSE, ":VERBOSE")                        \
  X(K_PRINT, ":PRINT")                            \
  X(K_COUNT, ":COUNT")                            \
  X(K_CONC_NAME, ":CONC-NAME")                    \
  X(K_INCLUDE, ":INCLUDE")                        \
  X(K_PRINT_FUNCTION, ":PRINT-FUNCTION")          \
  X(K_INITIAL_ELEMENT, ":INITIAL-ELEMENT")        \
  X(K_INITIAL_CONTENTS, ":INITIAL-CONTENTS")      \
  X(K_ALLOW_OTHER_KEYS, ":ALLOW-OTHER-KEYS")      \
  X(K_KEY, ":KEY")                                \
  X(K_INITIAL_VALUE, ":INITIAL-VALUE")            \
  X(K_SIZE, ":SIZE")                              \
  X(K_DATA, ":DATA")                              \
  X(K_NICKNAMES, ":NICKNAMES")                    \
  X(K_USE, ":USE")                                \
  X(K_INTERNAL, ":INTERNAL")                      \
  X(K_EXTERNAL, ":EXTERNAL")                      \
  X(K_INHERITED, ":INHERITED")                    \
  X(K_FROM_END, ":FROM-END")                      \
  X(STARTUP_FUNCTIONS, "*STARTUP-FUNCTIONS*")     \
  X(COMMAND_LINE, "*COMMAND-LINE*")               \
  X(LOAD_FILE_ARGUMENTS, "*LOAD-FILE-ARGUMENTS*") \
  X(TOP_LEVEL_LOOP, "*TOP-LEVEL-LOOP*")           \
  X(AMP_OPTIONAL, "&OPTIONAL")                    \
  X(AMP_REST, "&REST")                            \
  X(AMP_KEY, "&KEY")                              \
  X(AMP_AUX, "&AUX")                              \
  X(AMP_ALLOW_OTHER_KEYS, "&ALLOW-OTHER-KEYS")    \
  X(ERROR_OUTPUT, "*ERROR-OUTPUT*")               \
  X(TERMINAL_IO, "*TERMINAL-IO*")                 \
  X(STANDARD_INPUT, "*STANDARD-INPUT*")           \
  X(STANDARD_OUTPUT, "*STANDARD-OUTPUT*")         \
  X(DEBUG_IO, "*DEBUG-IO*")                       \
  X(TRACE_OUTPUT, "*TRACE-OUTPUT*")               \
  X(EVALHOOK, "*EVALHOOK*")                       \
  X(APPLYHOOK, "*APPLYHOOK*")                     \
  X(TRACELIST, "*TRACELIST*")                     \
  X(TRACENABLE, "*TRACENABLE*")                   \
  X(TRACELIMIT, "*TRACELIMIT*")                   \
  X(BREAKENABLE, "*BREAKENABLE*")                 \
  X(GC_FLAG, "*GC-FLAG*")                         \
  X(GC_HOOK, "*GC-HOOK*")                         \
  X(DISPLACE_MACROS, "*DISPLACE-MACROS*")         \
  X(CREDIT, "*VANTRELL-BY-ITS-DEVELOPERS*")       \
  X(T_SUBR, "SUBR")                               \
  X(T_FSUBR, "FSUBR")                             \
  X(T_CONS, "CONS")                               \
  X(T_SYMBOL, "SYMBOL")                           \
  X(T_FIXNUM, "FIXNUM")                           \
  X(T_FLONUM, "FLONUM")                           \
  X(T_STRING, "STRING")                           \
  X(T_OBJECT, "OBJECT")                           \
  X(T_FILE_STREAM, "FILE-STREAM")                 \
  X(T_ARRAY, "ARRAY")                             \
  X(T_CLOSURE, "CLOSURE")                         \
  X(T_CHARACTER, "CHARACTER")                     \
  X(T_UNNAMED_STREAM, "UNNAMED-STREAM")           \
  X(T_LIST, "LIST")                               \
  X(T_NUMBER, "NUMBER")                           \
  X(T_NULL, "NULL")                               \
  X(T_ATOM, "ATOM")                               \
  X(T_STREAM, "STREAM")                           \
  X(T_AND, "AND")                                 \
  X(T_OR, "OR")                                   \
  X(T_NOT, "NOT")                                 \
  X(T_SATISFIES, "SATISFIES")                     \
  X(T_MEMBER, "MEMBER")                           \
  X(T_STRUCT, "STRUCT")                           \
  X(T_COMPLEX, "COMPLEX")                         \
  X(T_HASH_TABLE, "HASH-TABLE")                   \
  X(T_INTEGER, "INTEGER")                         \
  X(T_REAL, "REAL")                               \
  X(T_RATIO, "RATIO")                             \
  X(T_RATIONAL, "RATIONAL")                       \
  X(T_BIGNUM, "BIGNUM")                           \
  X(T_UNSIGNED_BYTE, "UNSIGNED-BYTE")             \
  X(T_SIGNED_BYTE, "SIGNED-BYTE")                 \
  X(T_PACKAGE, "PACKAGE")

// Interned in KORAL explicitly, after the list above.
#define KORAL_SYSTEM_SYMBOLS(X)      \
  X(STRUCT_TYPE_P, "%STRUCT-TYPE-P") \
  X(MAKE_STRUCT, "%MAKE-STRUCT")     \
  X(COPY_STRUCT, "%COPY-STRUCT")     \
  X(STRUCT_REF, "%STRUCT-REF")       \
  X(STRUCT_SET, "%STRUCT-SET")       \
  X(SYM_X, "X")                      \
  X(SYM_S, "S")

// The object system's names: the class Class, the receiver's parameter, the
// selectors of the built-in methods and the instance variables of a class.
#define KORAL_OBJECT_SYMBOLS(X)  \
  X(CLASS, "CLASS")              \
  X(SELF, "SELF")                \
  X(K_NEW, ":NEW")               \
  X(K_ISNEW, ":ISNEW")           \
  X(K_ANSWER, ":ANSWER")         \
  X(K_CLASS, ":CLASS")           \
  X(K_SHOW, ":SHOW")             \
  X(K_PRIN1, ":PRIN1")           \
  X(MESSAGES, "MESSAGES")        \
  X(IVARS, "IVARS")              \
  X(CVARS, "CVARS")              \
  X(CVALS, "CVALS")              \
  X(SUPERCLASS, "SUPERCLASS")    \
  X(IVARCNT, "IVARCNT")          \
  X(IVARTOTAL, "IVARTOTAL")      \
  X(PNAME, "PNAME")

// Four more symbols the interpreter refers to directly, in the same X(variable, "NAME") form as
// the lists above, where NAME is the print name exactly as spelled, in upper case. *RANDOM-STATE*
// and RANDOM-STATE are two distinct symbols: the starred one goes in RANDOM_STATE_VAR and the
// other in RANDOM_STATE. Every list expands into the single namespace sym below, so a variable
// name chosen here must differ from those in all the other lists and from PACKAGE_VAR.
#define KORAL_LATE_SYMBOLS(X)                         \
  X(STRUCT_PRINT_FUNCTION, "*STRUCT-PRINT-FUNCTION*") \
  X(STRUCT_SLOTS, "*STRUCT-SLOTS*")                   \
  X(RANDOM_STATE_VAR, "*RANDOM-STATE*")               \
  X(RANDOM_STATE, "RANDOM-STATE")

namespace sym {
// For each X(variable, "NAME") entry this yields "extern Node* variable;" and drops the name
// string, so the lists here only declare. Each variable still needs exactly one definition in some
// translation unit, or any code that uses it fails to link. Repeating an extern declaration is
// legal C++, so a variable listed twice here compiles without complaint.
#define KORAL_DECLARE_SYMBOL(var, name) extern Node* var;
// Declaration order has no effect at run time; the interning order is the one the lists' own
// comments give. Code elsewhere reads these variables directly. typeOf and typeCodeOf compare
// against the T_ symbols. The top level moves its history through PLUS, PLUS2, PLUS3, STAR, STAR2,
// STAR3 and MINUS, and reads COMMAND_LINE, STARTUP_FUNCTIONS, LOAD_FILE_ARGUMENTS and
// TOP_LEVEL_LOOP. TRACE, UNTRACE and the trace output use TRACELIST. Renaming an entry therefore
// renames the variable for all of these users.
KORAL_INITIAL_SYMBOLS(KORAL_DECLARE_SYMBOL)
KORAL_SYSTEM_SYMBOLS(KORAL_DECLARE_SYMBOL)
KORAL_LATE_SYMBOLS(KORAL_DECLARE_SYMBOL)
KORAL_OBJECT_SYMBOLS(KORAL_DECLARE_SYMBOL)
extern Node* PACKAGE_VAR;  // *PACKAGE*
#undef KORAL_DECLARE_SYMBOL
}  // namespace sym

// The packages the interpreter refers to directly.
extern Node* koralPackage;
// internName puts every name beginning with ':' in this package. After a restore,
// rebuildInitialSymbols finds the system packages in the restored heap, so these three pointers
// are meant to refer to package objects in the current heap.
extern Node* keywordPackage;
// writePrompt compares *PACKAGE* with this pointer and leaves the package name out of the prompt
// only when they are the same object.
extern Node* userPackage;

// Interns a name the way start-up code does: ":NAME" in KEYWORD, anything else
// in the current package (the value of *PACKAGE*), as an external symbol.
Node* internName(const char* name);
// Interns in the given package as an external symbol.
Node* internExternal(const char* name, Node* package);

// Creates the packages, the initial symbols, the readtable, the system
// variables and the primitives (a fresh start).
void createInitialSymbols();
// After a restore: finds the system packages and every symbol the interpreter
// refers to directly in the restored heap by name, keeping their values, sets
// the constants again and gives the stream variables a fresh console stream.
void rebuildInitialSymbols();

}  // namespace koral
