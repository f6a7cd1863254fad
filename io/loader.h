// Host files in the FileTable, the search path and the loader.
#pragma once

#include <string>

#include "memory/node.h"

namespace koral {

// Opens a host file into a free user slot (collecting once when none is free;
// "too many open files" when still none). The slot stores the file's full path
// and the mode for reopening it. -1 when the host cannot open the file.
int openFileSlot(const char* name, const char* mode);
// Opens every used user slot again by its stored name and reopening mode, at
// the position it had.
void reopenFileSlots();
// Closes every user file and the transcript at the end of the run; a file
// whose output the host could not store is named on the standard error stream.
void closeUserFiles();
// The absolute path of a name, links and "." or ".." resolved as far as it
// exists; empty when it cannot be formed within FILE_NAME_LIMIT characters.
std::string fullPathName(const std::string& name);
// Renames a file to its name with the extension ".bak", replacing an older
// backup. False when the rename fails.
bool makeBackupFile(const std::string& name);

// Opens a file for reading on the search path (see search_path.cpp); -1 when
// it is found nowhere.
int openOnSearchPath(const char* name, bool textMode);
// Loads a source file: true when it was opened and all its forms evaluated.
bool loadFile(const char* name, bool verbose, bool print);

}  // namespace koral
