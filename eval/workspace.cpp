// SAVE and RESTORE: the heap to and from an image file, with primitives
// written by their table index and open files by name and position.
#include "eval/workspace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "eval/toplevel.h"
#include "io/loader.h"
#include "io/packages.h"
#include "io/streams.h"
#include "memory/memory.h"

namespace koral {

bool restoreAllowed = false;

namespace {

constexpr size_t RESTORE_NAME_LIMIT = 96;

Handler primitiveHandler(int index, NodeType type, bool multipleValues) {
  if (index < 0 || index >= PRIMITIVE_COUNT) return nullptr;
  const PrimitiveRow& row = primitive(index);
  bool rowMultipleValues = row.kind & KIND_MV;
  if (NodeType(row.kind & TYPE_MASK) != type || rowMultipleValues != multipleValues) return nullptr;
  return row.handler;
}

// A file's pending output is written before its position is taken, so that the
// image and the file agree even if the run does not end normally. A name that
// does not fit the image's field is not stored: the stream restores closed
// rather than on a cut name, which could be another file.
bool describeFile(int slot, std::string& name, long& position) {
  const FileSlot& s = fileTable[slot];
  if (!s.used() || strlen(s.name) > IMAGE_FILE_NAME_FIELD) return false;
  name = s.name;
  if (s.file) fflush(s.file);
  position = s.file ? ftell(s.file) : s.position;
  return true;
}

bool hasFreeUserSlot() {
  for (int i = FIRST_USER_SLOT; i < FILE_TABLE_SIZE; i++)
    if (!fileTable[i].used()) return true;
  return false;
}

// Reopens a file of a restored stream: for update when it was written, at the
// saved position unless the file has become shorter (then at its end).
int reopenFile(const std::string& name, bool binary, bool forOutput, long position) {
  if (!hasFreeUserSlot()) return -1;
  std::string mode = forOutput ? "r+" : "r";
  if (binary) mode += 'b';
  int slot = openFileSlot(name.c_str(), mode.c_str());
  if (slot < 0) return -1;
  FILE* f = fileTable[slot].file;
  fseek(f, 0, SEEK_END);
  if (position < ftell(f)) fseek(f, position, SEEK_SET);
  return slot;
}

const ImageHooks hooks{imageFormatNumber(), primitiveHandler, describeFile, reopenFile};

std::string imageName(std::string name) {
  if (hasNoExtension(name.c_str())) name += ".wks";
  return name;
}

bool readWholeFile(FILE* f, ImageBytes& bytes) {
  uint8_t buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (bytes.size() + n > size_t(HEAP_LIMIT_BYTES)) return false;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return !ferror(f);
}

// Writes the image beside its target and renames it over the target only once
// it is complete, so a failure leaves any earlier image as it was.
bool writeImageFile(const std::string& name, const ImageBytes& image) {
  std::filesystem::path target(name);
  std::string pattern = (target.has_parent_path() ? target.parent_path().string() + "/" : "") +
                        ".koral-image-XXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  fchmod(fd, 0644);  // an image is an ordinary file, not a private temporary
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    close(fd);
    unlink(pattern.c_str());
    return false;
  }
  bool written = fwrite(image.data(), 1, image.size(), f) == image.size() && fflush(f) == 0 &&
                 fsync(fd) == 0;
  written = fclose(f) == 0 && written;
  if (!written || rename(pattern.c_str(), name.c_str()) != 0) {
    unlink(pattern.c_str());
    return false;
  }
  return true;
}

Node* primSave() {
  std::string name = stringText(nextFileNameArg());
  noMoreArgs();
  return saveWorkspace(name) ? symT : NIL;
}

Node* primRestore() {
  std::string name = stringText(nextFileNameArg());
  noMoreArgs();
  ImageBytes image;
  if (!readWorkspace(name, image)) return NIL;
  if (!restoreAllowed) fatalError("RESTORE not allowed during initialization");
  throw RestoreRequest{std::move(image)};
}

}  // namespace

bool saveWorkspace(const std::string& name) {
  ImageBytes image = encodeImage(packageList, hooks);
  return writeImageFile(imageName(name), image);
}

bool readWorkspace(const std::string& requested, ImageBytes& image) {
  std::string name = requested.substr(0, RESTORE_NAME_LIMIT);
  int slot = openOnSearchPath(imageName(name).c_str(), false);
  if (slot < 0) return false;
  bool read = readWholeFile(fileTable[slot].file, image);
  closeFileSlot(slot);
  if (!read) fatalError("image file corrupted");
  switch (checkImage(image, hooks)) {
    case ImageCheck::WrongFormat:
      return false;
    case ImageCheck::Corrupted:
      fatalError("image file corrupted");
    case ImageCheck::TooLong:
      fatalError("image file corrupted--too long");
    case ImageCheck::Valid:
      break;
  }
  return true;
}

void installWorkspace(const ImageBytes& image) {
  Node* packages = installImage(image, hooks);
  packageList = packages;
  collect();
  rebuildInitialSymbols();
}

const PrimitiveRow primitiveRows[] = {
    {212, "SAVE", KIND_SUBR, primSave},
    {213, "RESTORE", KIND_SUBR, primRestore},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
