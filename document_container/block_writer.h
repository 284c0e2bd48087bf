// Building the plain lists inside document blocks: values, floats, packed strings and whole
// lists (packed waves) appended from position 1 on; position 0 is set to the last position
// when the list is taken. Shared by the composer's and the children's composer's files.
#pragma once

#include <cstdint>
#include <string_view>

#include "wave_core/long_lst.h"

namespace document_container {

using namespace wavecore;

class BlockWriter {
 public:
  BlockWriter();

  void Value(int32_t value);
  void Float(float value);  // stored bit for bit
  void String(std::string_view text);
  // A list copied whole from its position 0 (a packed wave).
  void List(const LongLst& list);

  // Makes room for that many values in all, so appending moves nothing.
  void Reserve(int64_t values);

  // The finished list, position 0 holding the last position.
  LongLst Take();

 private:
  LongLst list_;
  int64_t last_ = 0;
};

}  // namespace document_container
