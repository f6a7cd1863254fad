// Files on the search path and the loader.
#pragma once

#include "memory/node.h"

namespace koral {

int openFileSlot(const char* name, const char* mode);
int openOnSearchPath(const char* name, bool textMode);
bool loadFile(const char* name, bool verbose, bool print);
void reopenFileSlots();

}  // namespace koral
