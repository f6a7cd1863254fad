// Printing of everything that is not a list, a vector or a symbol: numbers,
// characters, strings, and the #<...> descriptions of the other objects.
#include <cctype>
#include <cinttypes>
#include <cstdio>

#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "io/packages.h"
#include "io/printer_internal.h"
#include "io/streams.h"
#include "types/bignum.h"

namespace koral {

namespace {

// This is the scratch buffer size for formatted floats, and part of the buffer size for file
// stream descriptions. snprintf cuts longer text to fit.
constexpr size_t TEXT_LIMIT = 100;

// *PRINT-BASE* counts only when it is a fixnum from 2 to 36; any other value prints in base 10.
int printRadix() {
  Node* base = systemValue(sym::PRINT_BASE);
  return fixnump(base) && base->fixnum >= 2 && base->fixnum <= 36 ? base->fixnum : 10;
}

// An integer's text in a radix; digits above 9 in upper case.
std::string integerText(Node* integer, int radix) {
  return formatBignum(integerValue(integer), radix);
}

void printInteger(Node* stream, Node* integer) {
  // The fast path is taken only for a fixnum with *PRINT-BASE* NIL, and gives plain decimal.
  // Bignums, and fixnums under any non-NIL base, go through formatBignum; there a non-fixnum or
  // out-of-range base still means 10.
  if (fixnump(integer) && systemValue(sym::PRINT_BASE) == NIL) {
    putText(stream, std::to_string(integer->fixnum));
  } else {
    putText(stream, integerText(integer, printRadix()));
  }
}

// The largest width or precision passed on: text past the scratch buffer is
// cut anyway, and a larger number only costs time (or, beyond an int, makes
// the host's formatting fail and the number print as nothing).
constexpr unsigned long FIELD_SIZE_LIMIT = 1000;

// Copies a width or precision at `i` to `out`, limited to FIELD_SIZE_LIMIT.
void copyFieldSize(const std::string& format, size_t& i, std::string& out) {
  // With no digits here, nothing is appended and i stays put. Digit runs longer than 4 are
  // replaced before stoul can see them. For example, "%12000f" becomes "%1000f", and "%99999f"
  // also becomes "%1000f".
  size_t start = i;
  while (i < format.size() && std::isdigit(format[i] & 255)) ++i;
  if (i == start) return;
  std::string digits = format.substr(start, i - start);
  out += digits.size() > 4 || std::stoul(digits) > FIELD_SIZE_LIMIT
             ? std::to_string(FIELD_SIZE_LIMIT)
             : digits;
}

// A format of *FLOAT-FORMAT* is used only when it holds exactly one conversion
// of a double (flags, width, precision, then e, E, f, g or G); %% is literal.
// Gives the format to use, its field sizes limited, or "" when it is unusable.
std::string floatFormat(const std::string& format) {
  // Each character is copied through, and only '%' starts a parse. Examples: "x=%8.3f%%" has one
  // conversion and is kept; "%d" or "%f %f" gives "". A lone '%' at the end reaches the end of the
  // string and also gives "".
  std::string out;
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    out += format[i];
    if (format[i] != '%') continue;
    if (++i < format.size() && format[i] == '%') {
      out += '%';
      continue;
    }
    // Flags are copied one by one in any order and number. Width and precision follow, each
    // limited by copyFieldSize.
    while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos)
      out += format[i++];
    copyFieldSize(format, i, out);
    if (i < format.size() && format[i] == '.') {
      out += format[i++];
      copyFieldSize(format, i, out);
    }
    // Any other character here is refused, and so is the end of the string. That covers length
    // modifiers, %d and %s, and it makes the whole format unusable.
    if (i >= format.size() || std::string("eEfgG").find(format[i]) == std::string::npos) {
      return "";
    }
    out += format[i];
    ++conversions;
  }
  return conversions == 1 ? out : "";
}

void printFlonum(Node* stream, double value) {
  std::string format = "%g";
  Node* custom = systemValue(sym::FLOAT_FORMAT);
  // A non-string *FLOAT-FORMAT*, or one floatFormat refuses, leaves "%g".
  if (stringp(custom)) {
    std::string usable = floatFormat(std::string(stringText(custom), custom->size));
    if (!usable.empty()) format = usable;
  }
  char buffer[TEXT_LIMIT + 1];
  std::snprintf(buffer, sizeof buffer, format.c_str(), value);
  putText(stream, buffer);
}

void printCharacter(Node* stream, int code, bool escape) {
  if (!escape) {
    streamPutChar(stream, code);
    return;
  }
  std::string text = "#\\";
  if (code == '\n') {
    text += "Newline";
  } else if (code == ' ') {
    text += "Space";
  } else if (code == 127) {
    text += "Rubout";
  } else if (code == 255) {
    text += "M-Rubout";
  } else if (code < 32) {
    text += "C-";
    text.push_back(char(code + 64));
  } else {
    text.push_back(char(code));
  }
  putText(stream, text);
}

void printString(Node* stream, Node* string, bool escape) {
  std::string text(stringText(string), string->size);
  if (!escape) {
    putText(stream, text);
    return;
  }
  std::string out = "\"";
  for (char ch : text) {
    int c = ch & 255;
    // A character passes unchanged if it is printable or is a newline, and is not a backslash, a
    // quote, 127 or 255. Tab, form feed and carriage return get letter escapes; backslash and
    // quote get a backslash. Everything else becomes three octal digits, so code 1 gives "\001"
    // and 127 gives "\177".
    if ((c >= ' ' || c == '\n') && c != '\\' && c != '"' && c != 127 && c != 255) {
      out.push_back(ch);
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\f') {
      out += "\\f";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\' || c == '"') {
      out.push_back('\\');
      out.push_back(ch);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  out.push_back('"');
  putText(stream, out);
}

// "#<" kind ": #" address ">".
void printDescription(Node* stream, const std::string& kind, Node* object) {
  char address[24];
  // The node's address in hexadecimal, with no 0x, is what tells apart two descriptions of the
  // same kind.
  std::snprintf(address, sizeof address, "%" PRIxPTR, reinterpret_cast<uintptr_t>(object));
  putText(stream, "#<" + kind + ": #" + address + ">");
}

void printPrimitive(Node* stream, Node* subr) {
  // A node that is not a SUBR is named "FSubr". A primitive with a name adds it, giving for
  // example "#<Subr-PRINT: #...>".
  std::string kind = isType(subr, SUBR) ? "Subr" : "FSubr";
  const char* name = primitive(subr->index).name;
  if (name) kind += std::string("-") + name;
  printDescription(stream, kind, subr);
}

void printClosure(Node* stream, Node* closure) {
  Node* name = slot(closure, CL_NAME);
  std::string kind = "Closure";
  if (symbolp(name) && name != NIL) kind += std::string("-") + symbolNameText(name);
  printDescription(stream, kind, closure);
}

void printFileStream(Node* stream, Node* file) {
  // A negative file index marks a closed stream, which prints with no direction or name.
  if (file->fileIndex < 0) {
    putText(stream, "#<Closed-Stream>");
    return;
  }
  uint8_t flags = file->streamFlags;
  bool readable = flags & SF_READABLE;
  bool writable = flags & SF_WRITABLE;
  // Readable only gives Input-Stream and writable only gives Output-Stream; both flags, or
  // neither, give IO-Stream.
  const char* direction = readable && !writable   ? "Input-Stream"
                          : writable && !readable ? "Output-Stream"
                                                  : "IO-Stream";
  const char* name = fileTable[file->fileIndex].name;
  if (!name) name = "";
  char text[TEXT_LIMIT + FILE_NAME_LIMIT + 1];
  if (flags & SF_BINARY) {
    // A binary stream's element size is 8 times its column field, and the number shown is
    // fileIndex + 1. An unsigned, write-only stream with column 2 at index 0 prints as
    // #<Unsigned-Byte-16-Output-Stream 1:"name">.
    std::snprintf(text, sizeof text, "#<%s-Byte-%lu-%s %d:\"%s\">",
                  flags & SF_UNSIGNED ? "Unsigned" : "Signed", 8ul * file->column, direction,
                  file->fileIndex + 1, name);
  } else {
    std::snprintf(text, sizeof text, "#<Character-%s %d:\"%s\">", direction, file->fileIndex + 1,
                  name);
  }
  putText(stream, text);
}

void printPackage(Node* stream, Node* package) {
  const char* name = isLivePackage(package) ? packageName(package) : nullptr;
  if (name) {
    putText(stream, std::string("#<Package ") + name + ">");
  } else {
    printDescription(stream, "Package ???", package);
  }
}

}  // namespace

void printAtom(Node* stream, Node* object, bool escape) {
  switch (typeOfNode(object)) {
    case FIXNUM:
    case BIGNUM:
      printInteger(stream, object);
      break;
    case RATIO:
      // A ratio's car is its numerator and its cdr its denominator, each printed under the current
      // base, for example 1/3.
      printInteger(stream, car(object));
      streamPutChar(stream, '/');
      printInteger(stream, cdr(object));
      break;
    case FLONUM:
      printFlonum(stream, object->flonum);
      break;
    case COMPLEX:
      streamPutString(stream, "#C(");
      // Both parts of a complex go through printAtom, so each prints as a number with the float
      // and base settings.
      printAtom(stream, car(object), escape);
      streamPutChar(stream, ' ');
      printAtom(stream, cdr(object), escape);
      streamPutChar(stream, ')');
      break;
    case CHARACTER:
      printCharacter(stream, object->code, escape);
      break;
    case STRING:
      printString(stream, object, escape);
      break;
    case SUBR:
    case FSUBR:
      printPrimitive(stream, object);
      break;
    case CLOSURE:
      printClosure(stream, object);
      break;
    case FILE_STREAM:
      printFileStream(stream, object);
      break;
    case UNNAMED_STREAM:
      printDescription(stream, "Unnamed-Stream", object);
      break;
    case STRUCT:
      printDescription(stream, slot(object, 0) == sym::T_HASH_TABLE ? "Hash-table" : "Struct",
                       object);
      break;
    case PACKAGE:
      printPackage(stream, object);
      break;
    case FREE:
      printDescription(stream, "Free", object);
      break;
    default:
      printDescription(stream, "Unknown", object);
      break;
  }
}

}  // namespace koral
