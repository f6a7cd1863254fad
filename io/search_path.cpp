// Where source files and images are looked for: the directories of the search
// path, then the name itself (the current directory), then the library folder
// that ships with the program.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "io/loader.h"
#include "io/profile.h"

namespace koral {

namespace {

constexpr size_t SEARCH_PATH_LIMIT = 127;

// The user's configuration directory of the program.
std::string configDirectory() {
  const char* xdg = getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/vantrell";
  const char* home = getenv("HOME");
  return home && home[0] ? std::string(home) + "/.config/vantrell" : "";
}

// The FilePath of section Koral32 in zozovera.ini, else $KOPATH, else empty.
std::string searchPath() {
  std::string path;
  std::string profile = configDirectory() + "/zozovera.ini";
  if (!profileString(profile.c_str(), "Koral32", "FilePath", path)) {
    const char* environment = getenv("KOPATH");
    path = environment ? environment : "";
  }
  if (path.size() > SEARCH_PATH_LIMIT) path.resize(SEARCH_PATH_LIMIT);
  return path;
}

std::string programDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string path(buffer, size_t(n));
  return path.substr(0, path.find_last_of('/'));
}

// The library folder of an installed program (<prefix>/share/vantrell/lib, or
// lib/ beside the program's directory, which is also the project's lib/ for a
// program in the build tree), then the project's lib/ of the build.
std::vector<std::string> libraryDirectories() {
  std::vector<std::string> directories;
  std::string program = programDirectory();
  if (!program.empty()) {
    std::string prefix = program.substr(0, program.find_last_of('/'));
    directories.push_back(prefix + "/share/vantrell/lib/");
    directories.push_back(prefix + "/lib/");
  }
#ifdef KORAL_LIBRARY_DIR
  directories.push_back(KORAL_LIBRARY_DIR "/");
#endif
  return directories;
}

}  // namespace

int openOnSearchPath(const char* name, bool textMode) {
  std::string file = name;
  const char* mode = textMode ? "r" : "rb";
  bool absolute = file[0] == '/';
  bool bothSeparators = file.find('/') != std::string::npos && file.find('\\') != std::string::npos;
  bool searched = !absolute && !bothSeparators;
  std::string path = searched ? searchPath() : "";
  for (size_t start = 0; !path.empty() && start <= path.size();) {
    size_t end = path.find_first_of("; ", start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start);
    if (!candidate.empty() && candidate.back() != '/' && candidate.back() != '\\') candidate += '/';
    candidate += file;
    int slot = openFileSlot(candidate.c_str(), mode);
    if (slot >= 0) return slot;
    start = end + 1;
  }
  int slot = openFileSlot(file.c_str(), mode);
  if (slot >= 0 || !searched) return slot;
  for (const std::string& directory : libraryDirectories()) {
    slot = openFileSlot((directory + file).c_str(), mode);
    if (slot >= 0) return slot;
  }
  return -1;
}

}  // namespace koral
