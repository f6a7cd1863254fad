// A small INI reader: sections in brackets, key=value lines, ';' or '#' comments.
#include "io/profile.h"

#include <strings.h>

#include <fstream>

namespace koral {

namespace {

// Only spaces, tabs and carriage returns are stripped. A line made only of them becomes "".
std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool sameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

// A file that cannot be opened makes the first getline fail, so the result is false. A header
// without ']' leaves every section until the next header. Among matching keys the first one wins,
// and a repeated section header reopens that section.
bool profileString(const char* fileName, const char* section, const char* key, std::string& value) {
  std::ifstream in(fileName);
  bool inSection = false;
  std::string line;
  while (std::getline(in, line)) {
    line = trimmed(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      inSection =
          close != std::string::npos && sameName(trimmed(line.substr(1, close - 1)), section);
      continue;
    }
    size_t equals = line.find('=');
    if (inSection && equals != std::string::npos &&
        sameName(trimmed(line.substr(0, equals)), key)) {
      // The value is trimmed and may be empty. A line "key=" still succeeds, with value set to "".
      value = trimmed(line.substr(equals + 1));
      return true;
    }
  }
  return false;
}

}  // namespace koral
