// Packing and unpacking of the compressor's bit fields.
#include "instrument_codec/bit_stream.h"

#include "platform/numbers.h"

namespace instrument_codec {

using namespace platform;

// Packs bit fields into bytes and reads them back in the same order. Write only makes room and
// leaves setting the bits to Overwrite, which can also change a field already written. Finish
// copies the bytes to positions from 1 on, where BitReader starts.
void BitWriter::Write(uint32_t value, int bits) {
  const int64_t at = bit_count_;
  bit_count_ += bits;
  bytes_.resize(static_cast<std::size_t>((bit_count_ + 7) / 8), 0);
  Overwrite(at, value, bits);
}

void BitWriter::Overwrite(int64_t at, uint32_t value, int bits) {
  for (int b = bits - 1; b >= 0; --b, ++at) {
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (at % 8));
    uint8_t& byte = bytes_[static_cast<std::size_t>(at / 8)];
    if ((value >> b) & 1u) {
      byte |= mask;
    } else {
      byte &= static_cast<uint8_t>(~mask);
    }
  }
}

CompactStream BitWriter::Finish() const {
  // 16 bits give 3 bytes, the last one spare; 12 bits give 2.5, rounded to 2, just the bytes in
  // use.
  const auto count = static_cast<int64_t>(RoundEven(bit_count_ / 8.0 + 1));
  CompactStream stream(count);
  for (std::size_t i = 0; i < bytes_.size(); ++i) stream[static_cast<int64_t>(i) + 1] = bytes_[i];
  return stream;
}

BitReader::BitReader(const CompactStream& stream)
    : stream_(stream), bit_end_(stream.Upper() > 0 ? stream.Upper() * 8 : 0) {}

uint32_t BitReader::Read(int bits) {
  // Tested before any bit is taken, so a failed read leaves the position unchanged.
  if (bits > BitsLeft()) throw AppError(ErrorNumber::SubscriptOutOfRange);
  const uint8_t* data = stream_.data() + 1;
  uint32_t value = 0;
  for (int b = 0; b < bits; ++b, ++bit_pos_) {
    const uint8_t byte = data[bit_pos_ / 8];
    value = (value << 1) | ((byte >> (7 - bit_pos_ % 8)) & 1u);
  }
  return value;
}

}  // namespace instrument_codec
