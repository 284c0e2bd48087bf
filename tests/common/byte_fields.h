// Numbers read from the bytes of a file that a test wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The unsigned little-endian number of `size` bytes (1..4) at offset `at` of `bytes`.
inline uint32_t LittleEndianField(const std::string& bytes, std::size_t at, int size = 4) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}
