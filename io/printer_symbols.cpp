// Printing of symbols: package prefixes, escapes that make the name read back,
// and the letter case chosen by *READTABLE-CASE* and *PRINT-CASE*.
#include "eval/evaluator.h"
#include "eval/symbols.h"
#include "io/packages.h"
#include "io/printer_internal.h"
#include "io/reader.h"
#include "io/reader_internal.h"
#include "types/charclass.h"

namespace koral {

namespace {

// A name needs bars when reading it back as written would change it: a letter
// the reader would convert, or a character that does not continue a token.
bool needsBars(const std::string& name, CaseMode mode) {
  // Bars are needed when some character is not a token constituent in the current readtable, or
  // when the reader's case mode would change it. Under :UPCASE, "foo" needs bars because 'f' would
  // be upcased. Under :PRESERVE and :INVERT only the constituent test applies.
  for (char ch : name) {
    int c = ch & 255;
    if (mode == CaseMode::Upcase && toUpperCase(c) != c) return true;
    if (mode == CaseMode::Downcase && isUpperCase(c)) return true;
    if (!isTokenConstituent(readtableEntry(c))) return true;
  }
  return false;
}

bool hasBothCases(const std::string& text) {
  bool lower = false;
  bool upper = false;
  for (char c : text) {
    lower = lower || isLowerCase(c & 255);
    upper = upper || isUpperCase(c & 255);
  }
  return lower && upper;
}

enum class Conversion { None, ToLower, ToUpper, CapitalizeLower, CapitalizeUpper, Swap };

// The conversion turns the stored name into the chosen output case. Under :INVERT, only
// single-case names are swapped: "FOO" prints as foo, while "Foo" stays as it is.
Conversion conversionFor(const std::string& name, CaseMode mode) {
  Node* printCase = systemValue(sym::PRINT_CASE);
  switch (mode) {
    case CaseMode::Upcase:
      if (printCase == sym::K_DOWNCASE) return Conversion::ToLower;
      if (printCase == sym::K_CAPITALIZE) return Conversion::CapitalizeLower;
      return Conversion::None;
    case CaseMode::Downcase:
      if (printCase == sym::K_DOWNCASE) return Conversion::None;
      if (printCase == sym::K_CAPITALIZE) return Conversion::CapitalizeUpper;
      return Conversion::ToUpper;
    case CaseMode::Preserve:
      return Conversion::None;
    case CaseMode::Invert:
      break;
  }
  return hasBothCases(name) ? Conversion::None : Conversion::Swap;
}

int convert(int c, Conversion conversion, bool wordStart) {
  switch (conversion) {
    case Conversion::ToLower:
      return toLowerCase(c);
    case Conversion::ToUpper:
      return toUpperCase(c);
    case Conversion::CapitalizeLower:
      // Capitalizing keeps the letter at a word start and lowers the rest, so FOO-BAR prints as
      // Foo-Bar. For names read under :DOWNCASE the other branch raises word starts, so foo-bar
      // also prints as Foo-Bar.
      return wordStart ? c : toLowerCase(c);
    case Conversion::CapitalizeUpper:
      return wordStart ? toUpperCase(c) : c;
    case Conversion::Swap:
      return swapCase(c);
    case Conversion::None:
      break;
  }
  return c;
}

// The text of a print name (a symbol's or a package's).
std::string nameText(const std::string& name, bool escape, CaseMode mode) {
  std::string out;
  if (escape && needsBars(name, mode)) {
    out.push_back('|');
    for (char c : name) {
      if (c == '\\' || c == '|') out.push_back('\\');
      out.push_back(c);
    }
    out.push_back('|');
    return out;
  }
  // A name starting with '#', or one that looksLikeNumber accepts, gets a leading backslash so it
  // reads back as a symbol. For example, the symbol named "123" prints as \123.
  if (escape && (name[0] == '#' || looksLikeNumber(name.c_str()))) out.push_back('\\');
  Conversion conversion = conversionFor(name, mode);
  bool wordStart = true;
  for (char ch : name) {
    int c = ch & 255;
    // Colons, backslashes and bars inside an unbarred name are escaped one by one. Otherwise they
    // would split or escape the name when it is read back.
    if (escape && (c == ':' || c == '\\' || c == '|')) out.push_back('\\');
    out.push_back(char(convert(c, conversion, wordStart)));
    // A new word starts after any non-letter, such as a hyphen or a digit.
    wordStart = !isLetter(c);
  }
  return out;
}

// The home package's name, the colon or colons, and the name.
std::string qualifiedText(Node* symbol, const std::string& name, const std::string& package,
                          bool escape, CaseMode mode) {
  // Under :INVERT the package and symbol names are judged as one text. If the two together mix
  // cases, neither part is swapped.
  if (mode == CaseMode::Invert && hasBothCases(package + name)) mode = CaseMode::Preserve;
  Node* found = NIL;
  // A single colon is used only when findSymbol reports the name as external in the home package
  // and the symbol found is this very symbol. Any other case gets "::".
  bool external =
      findSymbol(name.c_str(), symPackage(symbol), found) == EXTERNAL && found == symbol;
  return nameText(package, escape, mode) + (external ? ":" : "::") + nameText(name, escape, mode);
}

bool isAccessibleIn(Node* symbol, const std::string& name, Node* package) {
  Node* found = NIL;
  return findSymbol(name.c_str(), package, found) != NOT_ACCESSIBLE && found == symbol;
}

}  // namespace

// The cases are tried in order. Without a live current package, the bare name is printed. A
// keyword gets ":" in front. A symbol accessible in the current package prints bare. One whose
// home has a name is qualified. Any other symbol is treated as uninterned, and gets "#:" when
// escaping.
void printSymbol(Node* stream, Node* symbol, bool escape) {
  if (symbol == unboundMarker) {
    putText(stream, "#<Unbound>");
    return;
  }
  Node* printName = symName(symbol);
  std::string name(stringText(printName), printName->size);
  CaseMode mode = readtableCase();
  Node* current = currentPackage();
  Node* home = symPackage(symbol);
  const char* homeName = isType(home, PACKAGE) ? packageName(home) : nullptr;
  std::string text;
  if (!isLivePackage(current)) {
    text = nameText(name, escape, mode);
  } else if (home == keywordPackage) {
    text = nameText(name, escape, mode);
    text.insert(0, 1, ':');
  } else if (home != NIL && isAccessibleIn(symbol, name, current)) {
    text = nameText(name, escape, mode);
  } else if (homeName) {
    text = qualifiedText(symbol, name, homeName, escape, mode);
  } else {
    text = nameText(name, escape, mode);
    if (escape) text.insert(0, "#:");
  }
  putText(stream, text);
}

}  // namespace koral
