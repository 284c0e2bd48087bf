// The items of the children's song and tune files, laid one after another in one block of
// 32-bit values: numbers, packed strings, packed waves and 32 x 32 pictures.
//
//   number         one value
//   packed string  c, L, then L bytes four to a value (low byte first); c + 1 values in all
//                  (c = round(L / 4 + 2), halves to even); the empty text is 1, 0
//   packed wave    the wave stream: its value 0 counts the values after it
//   picture        1024 colours 0x00BBGGRR, x outer, y inner
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document_container/block_writer.h"
#include "kids/engine/picture.h"
#include "wave_core/long_lst.h"
#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// Builds a block from position 1 on; position 0 receives the count of values at Finish.
class ItemWriter {
 public:
  void Number(int32_t value) { block_.Value(value); }
  void String(std::string_view text) { block_.String(text); }
  void Wave(const WaveType& wave);
  // A missing picture is stored as the white of an empty surface.
  void Picture(const PictureType& picture);
  // The block, position 0 holding its last position.
  LongLst Finish() { return block_.Take(); }

 private:
  document_container::BlockWriter block_;
};

// Reads the items of a block from position 1 on. An item that would reach past the block, a
// negative count, or a text or wave that does not hold together raises "Subscript out of range"
// before anything is allotted for it.
class ItemReader {
 public:
  explicit ItemReader(const LongLst& block);
  int32_t Number();
  std::string String();
  WaveType Wave();
  PictureType Picture();
  // Moves past count values without reading them.
  void Skip(int64_t count);
  // Raises "Subscript out of range" unless count items of at least values_each values each can
  // still follow: the check made before a list read from the block is allotted.
  void Require(int64_t count, int64_t values_each) const;
  // A count read as a number and checked by Require.
  int32_t Count(int64_t values_each);
  // Values left after the current position.
  int64_t Left() const;

 private:
  const LongLst& block_;
  int64_t at_ = 1;
};

}  // namespace totloom
