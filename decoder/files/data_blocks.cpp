// Taking the count and the blocks of a file's data.
#include "decoder/files/data_blocks.h"

#include <cstring>

#include "platform/app_error.h"

namespace spindrel {

using namespace platform;

namespace {

// Walks a file's bytes with a single offset. Count moves it past the leading number and Next moves
// it past each block taken, so Count has to be called once, before the first Next.
int32_t LongAt(std::string_view bytes, std::size_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

}  // namespace

DataBlocks::DataBlocks(std::string_view bytes, std::size_t data) : bytes_(bytes), at_(data) {}

int32_t DataBlocks::Count() {
  const std::size_t at = at_;
  // Moves on even when the file is too short, so the later size checks fail as well.
  at_ += 4;
  return bytes_.size() >= at + 4 ? LongAt(bytes_, at) : 0;
}

std::optional<LongLst> DataBlocks::Next() {
  const int64_t size = static_cast<int64_t>(bytes_.size());
  const int64_t at = static_cast<int64_t>(at_);
  if (size < at + 5) return std::nullopt;
  const int32_t count = LongAt(bytes_, at_);
  const int64_t next = at + 4 * (int64_t{count} + 1);
  // A count of 3 at offset 100 puts next at 116, so the file needs at least 117 bytes.
  if (size < next + 1) return std::nullopt;
  if (count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  LongLst block(count);
  std::memcpy(block.data(), bytes_.data() + at_, (static_cast<std::size_t>(count) + 1) * 4);
  block[0] = 0;
  at_ = static_cast<std::size_t>(next);
  return block;
}

bool DataBlocks::CanHold(int64_t count) const {
  const int64_t left = static_cast<int64_t>(bytes_.size()) - static_cast<int64_t>(at_);
  return count <= 0 || left >= 4 * count + 1;
}

}  // namespace spindrel
