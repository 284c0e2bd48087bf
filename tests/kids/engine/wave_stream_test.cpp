// Wave streams: layout, round trips and damaged streams.
#include "kids/engine/wave_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/common/wave_test_util.h"

using namespace totloom;

namespace {

std::vector<int32_t> Values(const LongLst& stream) {
  return std::vector<int32_t>(stream.begin(), stream.end());
}

// The first value counts those after it; bits, channels, rate and length follow, then the samples,
// two to a value with the earlier one in the low half: 5 and -1 give 0xFFFF0005.
TEST(PackWave, Layout) {
  LongLst stream;
  PackWave(MakeWave({5, -1, 7}), stream);
  EXPECT_EQ(Values(stream), (std::vector<int32_t>{6, 16, 1, 44100, 3, int32_t(0xFFFF0005), 7}));
  // A block takes length / 2 + 1 values, so four samples need three and an even length ends in a
  // spare zero. An 8-bit wave is packed in the same 16-bit halves.
  PackWave(MakeWave({1, 2, 3, 4}, {}, 8, 22050), stream);
  EXPECT_EQ(Values(stream), (std::vector<int32_t>{7, 8, 1, 22050, 4, 0x20001, 0x40003, 0}));
  WaveType empty = MakeWave({}, {}, 8, 11025);
  empty.Channels = 2;
  PackWave(empty, stream);
  EXPECT_EQ(Values(stream), (std::vector<int32_t>{4, 8, 2, 11025, 0}));
}

TEST(UnpackWave, RoundTripsInPlaceInsideALargerList) {
  const WaveType wave = MakeWave({1, -2, 3, -4, 5}, {-1, 2, -3, 4, -5}, 16, 22050);
  LongLst stream;
  PackWave(wave, stream);
  std::vector<int32_t> larger = {99, 98};
  larger.insert(larger.end(), stream.begin(), stream.end());
  larger.push_back(77);
  const WaveType back = UnpackWave(std::span(larger).subspan(2, stream.Size()));
  EXPECT_EQ(SamplesOf(back.Left), SamplesOf(wave.Left));
  EXPECT_EQ(SamplesOf(back.Right), SamplesOf(wave.Right));
  EXPECT_EQ(back.SampleRate, 22050);

  const WaveType mono = UnpackWave(std::vector<int32_t>{6, 8, 1, 11025, 3, 0x20001, 3});
  EXPECT_EQ(SamplesOf(mono.Left), (std::vector<Sample>{1, 2, 3}));
  EXPECT_EQ(mono.Right.Upper(), 0);

  // A bare zero count gives an empty wave with the default two channels, whereas a stored header
  // of length 0 keeps its own bits.
  const WaveType none = UnpackWave(std::vector<int32_t>{0});
  EXPECT_EQ(none.Length, 0);
  EXPECT_EQ(none.Channels, 2);
  const WaveType stored_empty = UnpackWave(std::vector<int32_t>{4, 8, 1, 11025, 0});
  EXPECT_EQ(stored_empty.Length, 0);
  EXPECT_EQ(stored_empty.Bits, 8);
}

TEST(UnpackWave, DamagedStreamsAreRefusedWithoutReadingPastThem) {
  // The counts must be checked before a block is read: 2147483647 samples would need 1073741824
  // values, and this stream has two.
  const std::vector<std::vector<int32_t>> damaged = {
      {},
      {4, 16, 2},
      {6, 16, 1, 44100, -3, 0, 0},
      {6, 16, 3, 44100, 1, 0, 0},
      {6, 16, 1, 44100, 4, 0, 0},     // a block of 4 samples needs 3 values
      {8, 16, 2, 44100, 3, 1, 2, 3},  // the right block is missing its last value
      {6, 16, 1, 44100, 2147483647, 0, 0},
  };
  for (const auto& stream : damaged) {
    EXPECT_THROW(UnpackWave(stream), AppError);
  }
}

}  // namespace
