// Writing and reading the building blocks of value lists: Longs, Singles stored bit for bit,
// bytes packed four to a Long (low byte first) and byte-string blocks.
//
// A byte-string block at base S holds len at L[S+1] and the bytes from L[S+2] on; its next base
// is S+1 when len is 0, else round(S + 2 + len / 4) with halves to even, so it may leave one
// spare Long. Texts are blocks of their bytes, one byte per character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_core/long_lst.h"

namespace instrument_codec {

using namespace wavecore;

// Next base after a byte-string block of len bytes at base.
int64_t ByteBlockEnd(int64_t base, int64_t len);

// Writes into a list that it replaces. Positions count from 1; writing past the end grows the
// list with zeros. Reserve sets the list's length, dropping Longs beyond it.
class ListWriter {
 public:
  explicit ListWriter(LongLst& list);

  void Reserve(int64_t size) { list_.RedimPreserve(size); }
  void Long(int64_t pos, int32_t value);
  void Single(int64_t pos, float value);
  // count bytes packed from L[first] on.
  void Packed(int64_t first, const uint8_t* bytes, int64_t count);
  // A byte-string block at base; returns the next base.
  int64_t Bytes(int64_t base, const uint8_t* bytes, int64_t len);
  int64_t Text(int64_t base, const std::string& text);

 private:
  LongLst& list_;
};

// Reads a list, checking every position against its length before use: a value or block that
// lies past the end, and a value out of its field's range, raise "Subscript out of range" or
// "Overflow" before anything is allocated or copied.
class ListReader {
 public:
  explicit ListReader(const LongLst& list);

  int64_t Length() const { return length_; }
  // Raises unless positions up to last exist.
  void Need(int64_t last) const;
  // A count at pos that must be at least 0 and leave room for count items of at least `each`
  // Longs after position `after`.
  int32_t Count(int64_t pos, int64_t after, int64_t each) const;

  int32_t Long(int64_t pos) const;
  float Single(int64_t pos) const;
  int16_t Integer(int64_t pos) const;
  uint8_t Byte(int64_t pos) const;
  void Packed(int64_t first, uint8_t* bytes, int64_t count) const;
  // A byte-string block at base; returns the next base.
  int64_t Bytes(int64_t base, std::vector<uint8_t>& bytes) const;
  int64_t Text(int64_t base, std::string& text) const;

 private:
  const LongLst& list_;
  int64_t length_;
};

}  // namespace instrument_codec
