// Bit fields packed most significant bit first, as the compressed sample streams hold them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/numbered_array.h"

namespace instrument_codec {

using namespace platform;

// A compressed channel: bytes from position 1; element 0 is a spare. Empty: element 0 only.
using CompactStream = NumberedArray<uint8_t>;

class BitWriter {
 public:
  // Appends the low `bits` bits of value (1..32), most significant first.
  void Write(uint32_t value, int bits);
  // Rewrites a field written earlier at bit offset `at`.
  void Overwrite(int64_t at, uint32_t value, int bits);
  int64_t BitCount() const { return bit_count_; }
  // The stream: round(bits / 8 + 1) bytes (halves to even), so a spare zero byte may close it.
  CompactStream Finish() const;

 private:
  std::vector<uint8_t> bytes_;
  int64_t bit_count_ = 0;
};

class BitReader {
 public:
  explicit BitReader(const CompactStream& stream);
  // The next `bits` bits (1..32); "Subscript out of range" when the stream ends first.
  uint32_t Read(int bits);
  int64_t BitsLeft() const { return bit_end_ - bit_pos_; }

 private:
  const CompactStream& stream_;
  int64_t bit_pos_ = 0;  // from the first bit of byte 1
  int64_t bit_end_ = 0;
};

}  // namespace instrument_codec
