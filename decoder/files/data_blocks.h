// The data of an instrument or generator file: the count in front, then the blocks, each a
// count c followed by c values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "wave_core/long_lst.h"

namespace spindrel {

using namespace wavecore;

class DataBlocks {
 public:
  // bytes: the whole file; data: the offset just after "Data=".
  DataBlocks(std::string_view bytes, std::size_t data);

  // The count in front of the blocks; 0 when the file ends before it.
  int32_t Count();

  // The next block as positions 0..c with position 0 set to 0, or nothing when the file does
  // not reach past its count or does not reach the position after it: the block is only taken
  // when at least one byte follows it. Positions are 64-bit, so no count can wrap them; a
  // negative count raises "Subscript out of range". Nothing is allotted before the checks.
  std::optional<LongLst> Next();

  // Whether count more blocks can still follow: each takes at least its count, and one byte
  // follows the last. A file that announces more blocks than it holds has its blocks run out;
  // a reader can tell so before it allots anything for them.
  bool CanHold(int64_t count) const;

 private:
  std::string_view bytes_;
  std::size_t at_;  // offset of the next count
};

}  // namespace spindrel
