// Walking the plain lists inside the composer's document blocks (BlockWriter builds them).
//
// A list is filled from position 1 on; position 0 is set to the last position when the list is
// written. Reading moves one position before each value and checks every value against what
// the list holds, so a damaged list raises an error instead of reading past its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document_container/block_writer.h"
#include "wave_core/long_lst.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace document_container;
using namespace wavecore;

class BlockReader {
 public:
  explicit BlockReader(const LongLst& list) : list_(list) {}

  int32_t Value();
  float Float();
  // A value that must fit an 8-bit unsigned or 16-bit signed field; "Overflow" otherwise.
  uint8_t Byte();
  int16_t Int16();
  std::string String();
  // A count of records that each take at least one value: below 0, or more than the values
  // left, raises "Subscript out of range" before anything is allotted.
  int32_t Count();
  // The packed wave at the next position (its last position m, then m values), unpacked and
  // expanded; "Invalid file format" when it does not hold the whole wave it promises. The waves
  // of one song are held together to budget: a compacted wave's whole length is taken from it
  // before the wave is expanded, and "Out of memory" raised when it cannot be held.
  WaveType StoredWave(RenderBudget& budget);

 private:
  const LongLst& list_;
  int64_t at_ = 0;  // the position last read
};

}  // namespace songloom
