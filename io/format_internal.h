// Pieces shared by the FORMAT engine's files.
#pragma once

#include <cstddef>
#include <string>

#include "eval/stacks.h"
#include "memory/node.h"

namespace koral {

// A control string: the node (shown in error messages) and a copy of its text,
// which stays put while the collector compacts string bodies.
struct Control {
  explicit Control(Node* string)
      : node(string), text(stringText(string), string->size), guard(node) {}
  Node* node;
  std::string text;
  Protect guard;
};

// The arguments of one formatting run, held as a list walked by a cursor.
class FormatArgs {
 public:
  explicit FormatArgs(Node* list) : list_(list), cursor_(list), guard_(list_, cursor_) {}
  bool more() const { return consp(cursor_); }
  int remaining() const;
  Node* next();  // "too few arguments" when none is left
  Node* peek() const;
  void skip(int n);
  void backUp(int n);
  void goTo(int n);

 private:
  Node* list_;
  Node* cursor_;
  int used_ = 0;
  Protect guard_;
};

// A parameter that was not written.
constexpr int OMITTED = -1;
// The directive character of a directive cut off by the end of the text.
constexpr int TEXT_ENDED = -1;
constexpr int MAX_PARAMS = 7;

struct Directive {
  size_t start = 0;  // index of the tilde
  size_t end = 0;    // index after the directive character
  int params[MAX_PARAMS] = {};
  int count = 0;  // parameters written, omitted ones included
  bool colon = false;
  bool at = false;
  int op = TEXT_ENDED;  // the character's code, letters in upper case

  int param(int i, int deflt) const {
    return i < count && params[i] != OMITTED ? params[i] : deflt;
  }
};

// Reads the directive whose tilde is at `tilde`. With `args` the V and #
// parameters take their values from the arguments; without (when scanning for a
// closing directive) they count as omitted and nothing is checked.
Directive parseDirective(const Control& control, size_t tilde, FormatArgs* args);
// Signals "too many prefix parameters in format" when more than `most` are written.
void limitParams(const Control& control, const Directive& d, int most);

// A new string of the control text from `from` up to `to` (default: the end).
Node* controlText(const Control& control, size_t from, size_t to = std::string::npos);

void writeRepeated(Node* stream, int code, long n);

// Formats from `pos` until the text ends or a ~), ~], ~} or ~; is met.
void formatSegment(Node* stream, const Control& control, size_t pos, FormatArgs& args);

// The printing directives: ~A ~S, the integers ~D ~B ~O ~X ~R and ~E ~F ~G.
void formatPrinted(Node* stream, const Directive& d, FormatArgs& args);
void formatInteger(Node* stream, const Control& control, const Directive& d, FormatArgs& args);
void formatFloat(Node* stream, const Control& control, const Directive& d, FormatArgs& args);

// The directives with a body: ~( ~[ ~{ and ~?. Each returns the index after
// the directives it consumed.
size_t formatCaseConversion(Node* stream, const Control& control, const Directive& d,
                            FormatArgs& args);
size_t formatConditional(Node* stream, const Control& control, const Directive& d,
                         FormatArgs& args);
size_t formatIteration(Node* stream, const Control& control, const Directive& d, FormatArgs& args);
void formatIndirect(Node* stream, const Directive& d, FormatArgs& args);

}  // namespace koral
