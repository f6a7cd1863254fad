// Saving the workspace to an image file and restoring it.
#pragma once

#include <string>

#include "memory/image.h"

namespace koral {

// Thrown by RESTORE once the image has been read and checked: the top level
// catches it with nothing of the computation left in progress, and installs
// the image there.
struct RestoreRequest {
  ImageBytes image;
};

// Whether RESTORE may replace the heap: not while the run is starting.
extern bool restoreAllowed;

// Writes the image of the heap to the named file (".wks" added to a name
// without extension); false when it cannot be written.
bool saveWorkspace(const std::string& name);
// Reads and checks an image found on the search path (".wks" added to a name
// without extension). False when it cannot be opened or has another format
// number; a damaged image ends the run.
bool readWorkspace(const std::string& name, ImageBytes& image);
// Replaces the heap with a checked image and rebuilds the interpreter's own
// symbols in it.
void installWorkspace(const ImageBytes& image);

}  // namespace koral
