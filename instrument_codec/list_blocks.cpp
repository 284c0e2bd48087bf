// Values, packed bytes and byte-string blocks in value lists.
#include "instrument_codec/list_blocks.h"

#include <bit>

#include "platform/numbers.h"

namespace instrument_codec {

using namespace platform;

// Lays values and byte blocks out in a list of Longs and reads them back by position. Writer and
// reader share ByteBlockEnd, so a chain of blocks is walked with the same bases it was written
// with: each call returns the base to hand to the next. From base 10, 2 bytes give 12.5 and so 12,
// while 4 bytes give 13 and leave L[13] spare. The writer grows its list as needed; the reader
// fixes the length when it is built and raises on anything beyond it.
int64_t ByteBlockEnd(int64_t base, int64_t len) {
  if (len == 0) return base + 1;
  return static_cast<int64_t>(RoundEven(static_cast<double>(base) + 2 + len / 4.0));
}

ListWriter::ListWriter(LongLst& list) : list_(list) {
  list_.Redim(0);
}

void ListWriter::Long(int64_t pos, int32_t value) {
  // Without a Reserve beforehand, ascending writes resize the list at every new position.
  if (pos > list_.Upper()) list_.RedimPreserve(pos);
  list_[pos] = value;
}

void ListWriter::Single(int64_t pos, float value) {
  Long(pos, std::bit_cast<int32_t>(value));
}

void ListWriter::Packed(int64_t first, const uint8_t* bytes, int64_t count) {
  for (int64_t i = 0; i < count; i += 4) {
    uint32_t v = 0;
    // Bytes 1 to 5 become 0x04030201 and 0x00000005; the unused high bytes of the last Long stay
    // zero.
    for (int64_t b = 0; b < 4 && i + b < count; ++b) v |= uint32_t{bytes[i + b]} << (8 * b);
    Long(first + i / 4, static_cast<int32_t>(v));
  }
}

int64_t ListWriter::Bytes(int64_t base, const uint8_t* bytes, int64_t len) {
  Long(base + 1, Narrow<int32_t>(len));
  Packed(base + 2, bytes, len);
  const int64_t next = ByteBlockEnd(base, len);
  // A spare Long at the end of the block still counts in the list's length, though nothing is
  // written to it.
  if (next > list_.Upper()) Reserve(next);
  return next;
}

int64_t ListWriter::Text(int64_t base, const std::string& text) {
  return Bytes(base, reinterpret_cast<const uint8_t*>(text.data()),
               static_cast<int64_t>(text.size()));
}

ListReader::ListReader(const LongLst& list)
    : list_(list), length_(std::max<int64_t>(list.Upper(), 0)) {}

void ListReader::Need(int64_t last) const {
  if (last > length_) throw AppError(ErrorNumber::SubscriptOutOfRange);
}

int32_t ListReader::Count(int64_t pos, int64_t after, int64_t each) const {
  const int32_t count = Long(pos);
  if (count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  // The product is taken in 64 bits so that a huge count cannot wrap round. With length 100, after
  // 10 and each 5, a count of 18 just fits and 19 raises.
  Need(after + int64_t{count} * each);
  return count;
}

int32_t ListReader::Long(int64_t pos) const {
  if (pos < 1 || pos > length_) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return list_.data()[pos];
}

float ListReader::Single(int64_t pos) const {
  return std::bit_cast<float>(Long(pos));
}
int16_t ListReader::Integer(int64_t pos) const {
  return Narrow<int16_t>(Long(pos));
}
uint8_t ListReader::Byte(int64_t pos) const {
  return Narrow<uint8_t>(Long(pos));
}

void ListReader::Packed(int64_t first, uint8_t* bytes, int64_t count) const {
  if (count > 0) Need(first + (count - 1) / 4);
  for (int64_t i = 0; i < count; ++i) {
    const auto v = static_cast<uint32_t>(Long(first + i / 4));
    bytes[i] = static_cast<uint8_t>(v >> (8 * (i % 4)));
  }
}

int64_t ListReader::Bytes(int64_t base, std::vector<uint8_t>& bytes) const {
  const int32_t len = Long(base + 1);
  if (len < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  // Checked before the resize, so a damaged length cannot cause a huge allocation. Only Longs that
  // hold bytes are required, so the returned base may lie one past the end.
  if (len > 0) Need(base + 2 + (int64_t{len} - 1) / 4);
  bytes.resize(static_cast<std::size_t>(len));
  Packed(base + 2, bytes.data(), len);
  return ByteBlockEnd(base, len);
}

int64_t ListReader::Text(int64_t base, std::string& text) const {
  // The bytes go through a local, so text keeps its old value when the block raises.
  std::vector<uint8_t> bytes;
  const int64_t next = Bytes(base, bytes);
  text.assign(bytes.begin(), bytes.end());
  return next;
}

}  // namespace instrument_codec
