// The application: opens the main panel, builds the interpreter's argument
// vector and runs the interpreter until the Lisp run ends.
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class CLispApp {
 public:
  // At most this many entries in the argument vector, "vantrell" included.
  static constexpr int ARGUMENT_LIMIT = 254;

  // "vantrell" and the words of the command line, split at spaces (runs of
  // spaces give no empty words); none when there are too many.
  static std::optional<std::vector<std::string>> argumentVector(const QStringList& commandLine);

  // The whole run; the program's exit status.
  int run(const QStringList& commandLine);
};
