// Packages: name to symbol maps with inheritance and shadowing.
#pragma once

#include "memory/node.h"

namespace koral {

// Every live package; a root of the collector.
extern Node* packageList;

enum SymbolStatus { NOT_ACCESSIBLE = 0, INTERNAL = 1, EXTERNAL = 2, INHERITED = 3 };

// Builds KORAL, KEYWORD and USER and the symbol *PACKAGE*.
void createInitialPackages();
Node* findPackage(const char* name);
bool isLivePackage(Node* package);
// Status and symbol of `name` in `package` (NIL when not accessible).
SymbolStatus findSymbol(const char* name, Node* package, Node*& symbol);
Node* internSymbol(const char* name, Node* package);
Node* createSymbol(const char* name, Node* package, bool external);
// The value of *PACKAGE*.
Node* currentPackage();
// First name of a package (a C string), or null for a deleted one.
const char* packageName(Node* package);
unsigned hashText(const char* text, unsigned size);

// A package designator (PACKAGE, or STRING or SYMBOL naming one) resolved to a
// live package; signals "package not found" or "deleted package".
Node* packageArg(Node* designator);
// :INTERNAL, :EXTERNAL, :INHERITED or NIL.
Node* statusKeyword(SymbolStatus status);
// The STRING of a STRING or of a SYMBOL's print name; null for anything else.
Node* designatorName(Node* object);

// Puts the symbol in the internal table unless a symbol of its name is present.
void addPresent(Node* symbol, Node* package);
// Takes the symbol out of its table and off the shadowing list; clears its home
// package if that was this one.
void removePresent(Node* symbol, Node* package, bool fromExternal);

// Table and list operations behind the package primitives.
// The symbol of that name in one table, or null.
Node* tableSymbol(const char* name, Node* package, bool external);
// Puts the symbol at the front of its bucket in one table.
void putInTable(Node* symbol, Node* package, bool external);
// Unlinks the symbol from its bucket in one table; false if it was not there.
bool takeFromTable(Node* symbol, Node* package, bool external);
bool hasShadowingName(Node* package, const char* name);
// Destructively unlinks every occurrence of item; returns the list.
Node* removeFromList(Node* item, Node* list);
// Reports on *DEBUG-IO* every package using `package` in which exporting the
// symbol would clash with another accessible symbol; true if there was one.
bool reportExportConflicts(Node* symbol, Node* package);
// Writes a conflict report on *DEBUG-IO*. The control text uses only ~& (fresh
// line), ~s (the next object with escapes) and ~% (newline).
void reportConflict(const char* control, Node* a, Node* b, Node* c = NIL, Node* d = NIL);

}  // namespace koral
