// Reading and writing the items of a block.
#include "kids/engine/block_items.h"

#include <cstring>
#include <span>

#include "document_container/document_container.h"
#include "kids/engine/wave_stream.h"
#include "platform/app_error.h"

namespace totloom {

using namespace platform;

namespace {

// Turns numbers, texts, waves and pictures into a flat run of 32-bit values and back. The block
// carries no item types, so a reader must ask for items in the order they were written. Each read
// checks the remaining values and then advances the shared position at_.
constexpr int64_t kPictureValues = kPictureSide * kPictureSide;

[[noreturn]] void Damaged() {
  throw AppError(ErrorNumber::SubscriptOutOfRange);
}

}  // namespace

void ItemWriter::Wave(const WaveType& wave) {
  LongLst stream;
  PackWave(wave, stream);
  block_.List(stream);
}

void ItemWriter::Picture(const PictureType& picture) {
  constexpr BgrColor kWhite = 0xFFFFFF;
  // A missing picture still takes its full 1024 values, because the reader expects that fixed
  // size.
  for (const BgrColor colour : picture.Pixels.Read()) {
    block_.Value(static_cast<int32_t>(picture.Present ? colour : kWhite));
  }
}

// The block is held by reference and must outlive the reader.
ItemReader::ItemReader(const LongLst& block) : block_(block) {}

int64_t ItemReader::Left() const {
  return block_.Upper() - at_ + 1;
}

void ItemReader::Skip(int64_t count) {
  if (count < 0 || count > Left()) Damaged();
  at_ += count;
}

void ItemReader::Require(int64_t count, int64_t values_each) const {
  // The product is 64-bit: a count of 3 with 4 values each needs 12 values left.
  if (count < 0 || count * values_each > Left()) Damaged();
}

int32_t ItemReader::Count(int64_t values_each) {
  const int32_t count = Number();
  Require(count, values_each);
  return count;
}

int32_t ItemReader::Number() {
  if (Left() < 1) Damaged();
  return block_[at_++];
}

std::string ItemReader::String() {
  if (Left() < 1) Damaged();
  return document_container::TakePackedString(block_, at_);
}

WaveType ItemReader::Wave() {
  if (Left() < 1) Damaged();
  // The count is read without advancing, because UnpackWave's span includes it: a count of 5
  // passes 6 values and moves at_ by 6.
  const int64_t count = block_[at_];
  if (count < 0 || count > Left() - 1) Damaged();
  WaveType wave = UnpackWave(std::span(block_.data() + at_, static_cast<size_t>(count) + 1));
  at_ += count + 1;
  return wave;
}

PictureType ItemReader::Picture() {
  if (Left() < kPictureValues) Damaged();
  PictureType picture{.Present = true};
  PicturePixels& pixels = picture.Pixels.Write();
  for (int64_t i = 0; i < kPictureValues; ++i) {
    pixels[static_cast<size_t>(i)] = static_cast<BgrColor>(block_[at_ + i]);
  }
  at_ += kPictureValues;
  return picture;
}

}  // namespace totloom
