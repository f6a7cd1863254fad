// The byte layout shared by the image writer and reader: little-endian
// integers, record sizes and the first node index.
#pragma once

#include <cstdint>
#include <cstring>

namespace koral {

constexpr long FIRST_NODE_INDEX = 2;
constexpr int HEADER_INTEGERS = 7;
constexpr int RECORD_PAYLOAD_BYTES = 16;
constexpr long SHARED_FIXNUMS = 384;     // indices 2..385: the fixnums -128..255
constexpr long SHARED_CHARACTERS = 256;  // indices 386..641: the characters 0..255

inline void storeInt16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void storeInt32(uint8_t* p, int32_t v) {
  for (int i = 0; i < 4; i++) p[i] = uint8_t(uint32_t(v) >> (8 * i));
}
inline uint16_t loadInt16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline int32_t loadInt32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                 (uint32_t(p[3]) << 24));
}

}  // namespace koral
