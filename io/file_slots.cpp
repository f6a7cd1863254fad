// The user slots of the FileTable: opening host files into them with their full
// path names, reopening them, and the backup made of a superseded file.
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "eval/errors.h"
#include "io/loader.h"
#include "io/streams.h"
#include "memory/memory.h"

namespace koral {

namespace {

int freeSlot() {
  for (int i = FIRST_USER_SLOT; i < FILE_TABLE_SIZE; i++)
    if (!fileTable[i].used()) return i;
  return -1;
}

// A file opened for writing is reopened for update, so that it is not truncated.
void setReopeningMode(FileSlot& slot, const char* mode) {
  size_t length = strlen(mode);
  if (mode[0] != 'w')
    snprintf(slot.mode, sizeof slot.mode, "%s", mode);
  else
    snprintf(slot.mode, sizeof slot.mode, "r+%s", mode[length - 1] == 'b' ? "b" : "");
}

bool isDirectory(FILE* f) {
  struct stat info;
  return fstat(fileno(f), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string fullPathName(const std::string& name) {
  if (name.empty()) return "";
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(name, error);
  if (error) return "";
  // Links and "." or ".." are resolved as far as the path exists; the rest is
  // kept as written.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  std::string text = (error ? path.lexically_normal() : resolved).string();
  return text.size() > size_t(FILE_NAME_LIMIT) ? "" : text;
}

int openFileSlot(const char* name, const char* mode) {
  // A copy: the collection below may move a name that lives in a string body.
  std::string file = name;
  int slot = freeSlot();
  if (slot < 0) {
    collect();
    slot = freeSlot();
  }
  if (slot < 0) signalError("too many open files");
  std::string path = fullPathName(file);
  char* stored = strdup(path.empty() ? file.c_str() : path.c_str());  // freed by closeFileSlot
  if (!stored) signalError("insufficient memory");
  FILE* f = fopen(file.c_str(), mode);
  if (f && isDirectory(f)) {
    fclose(f);
    f = nullptr;
  }
  if (!f) {
    free(stored);
    return -1;
  }
  FileSlot& s = fileTable[slot];
  s.file = f;
  s.name = stored;
  s.position = 0;
  setReopeningMode(s, mode);
  return slot;
}

void reopenFileSlots() {
  // Files keep their positions, and their pending output is written when they
  // are closed: a file being written continues where it was.
  for (int i = FIRST_USER_SLOT; i < FILE_TABLE_SIZE; i++) {
    FileSlot& s = fileTable[i];
    if (!s.used()) continue;
    if (s.file) {
      s.position = ftell(s.file);
      fclose(s.file);
    }
    s.file = fopen(s.name, s.mode);
    if (s.file && s.position > 0) fseek(s.file, s.position, SEEK_SET);
  }
}

void closeUserFiles() {
  for (int i = FIRST_USER_SLOT; i < FILE_TABLE_SIZE; i++) {
    if (!fileTable[i].used()) continue;
    std::string name = fileTable[i].name;
    if (!closeFileSlot(i)) fprintf(stderr, "error: write failed - \"%s\"\n", name.c_str());
  }
}

bool makeBackupFile(const std::string& name) {
  // The extension starts at the last '.' after the last directory separator.
  size_t dot = name.find_last_of('.');
  size_t separator = name.find_last_of("/\\");
  bool hasExtension =
      dot != std::string::npos && (separator == std::string::npos || dot > separator);
  std::string backup = (hasExtension ? name.substr(0, dot) : name) + ".bak";
  remove(backup.c_str());
  return rename(name.c_str(), backup.c_str()) == 0;
}

}  // namespace koral
