// The character-class table: letters and their case mates (code page 437).
#pragma once

namespace koral {

constexpr unsigned char CC_LOWER = 1;
constexpr unsigned char CC_HAS_MATE = 2;
constexpr unsigned char CC_UPPER = 4;

extern const unsigned char charClass[256];
extern const unsigned char caseMate[256];

// These helpers index by the code's low byte, so a code beyond 255 reads the entry of code & 255;
// flagsOf in characters.cpp gives such codes no class instead.
inline bool isLowerCase(int c) { return charClass[c & 255] & CC_LOWER; }
inline bool isUpperCase(int c) { return charClass[c & 255] & CC_UPPER; }
inline bool hasCaseMate(int c) { return charClass[c & 255] & CC_HAS_MATE || isUpperCase(c); }
inline int toUpperCase(int c) {
  // A lower-case letter whose caseMate entry is zero stays itself.
  return isLowerCase(c) && caseMate[c & 255] ? caseMate[c & 255] : c;
}
inline int toLowerCase(int c) { return isUpperCase(c) ? caseMate[c & 255] : c; }
inline bool isLetter(int c) { return charClass[c & 255] & (CC_LOWER | CC_UPPER); }

}  // namespace koral
