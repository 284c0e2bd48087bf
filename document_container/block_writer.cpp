// The block list writer.
#include "document_container/block_writer.h"

#include <bit>
#include <cstring>

#include "document_container/document_container.h"

namespace document_container {

// The list starts with position 0 alone, kept free for the count that Take fills in, so the first
// appended value lands at 1.
BlockWriter::BlockWriter() : list_(0) {}

void BlockWriter::Value(int32_t value) {
  // Room more than doubles each time, from 0 to 16, 48, then 112, so single appends seldom move
  // the list.
  if (last_ + 1 > list_.Upper()) list_.RedimPreserve(2 * list_.Upper() + 16);
  list_[++last_] = value;
}

void BlockWriter::Reserve(int64_t values) {
  if (values > list_.Upper()) list_.RedimPreserve(values);
}

void BlockWriter::Float(float value) {
  Value(std::bit_cast<int32_t>(value));
}

void BlockWriter::String(std::string_view text) {
  List(StringToLongLst(text));
}

void BlockWriter::List(const LongLst& list) {
  const int64_t first = last_ + 1;
  // Position 0 is copied too, so Upper() + 1 values go in: with last_ 3 and an Upper of 4, they
  // fill positions 4 to 8.
  const int64_t needed = first + list.Upper();
  if (needed > list_.Upper()) list_.RedimPreserve(needed + needed / 2 + 16);
  std::memcpy(list_.data() + first, list.data(), list.Size() * sizeof(int32_t));
  last_ = needed;
}

LongLst BlockWriter::Take() {
  list_.RedimPreserve(last_);
  list_[0] = static_cast<int32_t>(last_);
  LongLst done = std::move(list_);
  list_ = LongLst(0);
  last_ = 0;
  return done;
}

}  // namespace document_container
