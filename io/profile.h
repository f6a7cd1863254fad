// Profile strings: "key=value" lines under "[section]" headings of an INI file.
#pragma once

#include <string>

namespace koral {

// The value of `key` in `section` of the INI file `fileName`. False when the
// file, the section or the key is missing. Section and key names ignore case.
bool profileString(const char* fileName, const char* section, const char* key, std::string& value);

}  // namespace koral
