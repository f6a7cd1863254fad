// Workspace images: the whole heap as bytes, with node pointers written as node
// indices (0 for NIL, 2 for the first node of the first segment, on through
// the segments in order), SUBRs by primitive index and open files by name and
// position. The layers above connect primitives and files through ImageHooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "memory/node.h"

namespace koral {

using ImageBytes = std::vector<uint8_t>;

struct ImageHooks {
  int formatNumber;
  // The handler of primitive `index` for a node of `type` (SUBR or FSUBR) with
  // the given multiple-values flag; null when the table has no such entry.
  Handler (*primitiveHandler)(int index, NodeType type, bool multipleValues);
  // Saving: the stored name and the current position of a used file slot.
  bool (*describeFile)(int slot, std::string& name, long& position);
  // Restoring: opens a file again; its new slot, or -1 when it cannot be opened.
  int (*reopenFile)(const std::string& name, bool binary, bool forOutput, long position);
};

// The longest file name an image stores for an open file stream.
constexpr size_t IMAGE_FILE_NAME_FIELD = 63;

// Collects, then encodes the heap. A pointer outside every segment signals
// "bad pointer found during image save".
ImageBytes encodeImage(Node* packages, const ImageHooks& hooks);

enum class ImageCheck { Valid, WrongFormat, Corrupted, TooLong };
// Checks a whole image before anything is built from it: the format number,
// every record's type and index, every body's size and slot count, every
// index a slot or pair refers to, and the shape of what the interpreter walks
// without checking (symbol names, package tables and names, the package list).
ImageCheck checkImage(const ImageBytes& bytes, const ImageHooks& hooks);

// Replaces the heap with an image that checkImage finds valid (any other ends
// the run with "image file corrupted" or "image file corrupted--too long"): closes the files of the old heap's
// streams, builds the nodes and bodies, reopens the image's files and makes
// the unbound marker and NIL's slots those of the image. Returns the package
// list, which the caller roots before the next allocation (the nodes no record
// names are put on the free list by the first collection).
Node* installImage(const ImageBytes& bytes, const ImageHooks& hooks);

}  // namespace koral
