// The old music files' wave codec: its tables, each kind of segment, the arc shape, the failures
// and round trips through the test encoder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "decoder/files/old_wave_codec.h"
#include "platform/app_error.h"
#include "tests/decoder/files/old_wave_encoder.h"

using namespace platform;

namespace {

// Returns samples 1 to count as plain ints, leaving out the unused index 0, so they compare
// directly with a braced list. DecodeChannel sizes the array itself.
std::vector<int> Decode(const ByteStream& stream, int32_t count, int32_t bits = 16) {
  SampleArray samples;
  DecodeChannel(stream, samples, count, bits);
  EXPECT_EQ(samples.Upper(), count);
  std::vector<int> out;
  for (int32_t i = 1; i <= count; ++i) out.push_back(samples[i]);
  return out;
}

// Streams are filled from index 1, where the decoder begins.
ByteStream Bytes(std::initializer_list<uint8_t> bytes) {
  ByteStream stream(static_cast<int64_t>(bytes.size()));
  int64_t i = 1;
  for (uint8_t b : bytes) stream[i++] = b;
  return stream;
}

TEST(OldWaveCodec, TablesHoldTheTellingEntries) {
  const DecodeTables& t = InitDecodeTables();
  // The entries picked are where a table leaves the plain index (43 gives 43, 44 gives 45), its
  // largest value, and the negative half. In StepTable index 255 + k holds the negative of index
  // k: 509 mirrors 254.
  EXPECT_EQ(t.StepTable[43], 43);
  EXPECT_EQ(t.StepTable[44], 45);
  EXPECT_EQ(t.StepTable[254], 63376);
  EXPECT_EQ(t.StepTable[255], 0);
  EXPECT_EQ(t.StepTable[256], -1);
  EXPECT_EQ(t.StepTable[509], -63376);
  EXPECT_EQ(t.StepTable[510], 0);
  // The run table turns negative after 127 in the same way, so step byte 130 means -3.
  EXPECT_EQ(t.RunTable[21], 22);
  EXPECT_EQ(t.RunTable[126], 60768);
  EXPECT_EQ(t.RunTable[127], 0);
  EXPECT_EQ(t.RunTable[128], -1);
  EXPECT_EQ(t.RunTable[254], 0);
  EXPECT_EQ(t.StartTable[21], 21);
  EXPECT_EQ(t.StartTable[22], 23);
  EXPECT_EQ(t.StartTable[126], 30579);
  EXPECT_EQ(t.StartTable[127], 32767);
  EXPECT_EQ(DecodeStartValue(100), 5077);
  // Start codes in the upper half give negative values; 255 has no entry and raises.
  EXPECT_EQ(DecodeStartValue(200), -788);
  EXPECT_THROW(DecodeStartValue(255), AppError);
}

// A stream is one start code followed by operations: 2 is a ramp and 3 an arc, 127 is a run with a
// length byte, and 100 + r is a run of r steps. Samples that no operation reaches stay 0.
TEST(OldWaveCodec, SegmentsDecodeAsTheTablesSay) {
  struct Case {
    const char* name;
    ByteStream stream;
    int32_t count;
    int32_t bits;
    std::vector<int> samples;
  };
  // A ramp's two bytes are its length N and its rise D; a first byte above 127 makes D negative.
  // So 138, 20 means N = 138 - 127 = 11 and D = -20, and the first step is -20/11, rounded to -2.
  // A ramp with N = 0 writes nothing but still moves the value, here to 20, from which the next
  // step gives 21. In the 8-bit run the value itself is clamped after each step: 20 + 60768
  // becomes 127, +20 stays 127, -3 gives 124.
  const Case cases[] = {
      {.name = "start and a skipped byte",
       .stream = Bytes({100, 0}),
       .count = 3,
       .bits = 16,
       .samples = {5077, 0, 0}},
      // The start value is clamped like every other sample.
      {.name = "8-bit start",
       .stream = Bytes({100, 0}),
       .count = 3,
       .bits = 8,
       .samples = {127, 0, 0}},
      {.name = "negative start",
       .stream = Bytes({200, 50}),
       .count = 1,
       .bits = 16,
       .samples = {-788}},
      {.name = "ramp of no samples moves on",
       .stream = Bytes({0, 2, 0, 20, 101, 1}),
       .count = 2,
       .bits = 16,
       .samples = {0, 21}},
      {.name = "ramp 10, 20",
       .stream = Bytes({0, 2, 10, 20}),
       .count = 11,
       .bits = 16,
       .samples = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
      {.name = "ramp 138, 20",
       .stream = Bytes({0, 2, 138, 20}),
       .count = 12,
       .bits = 16,
       .samples = {0, -2, -4, -5, -7, -9, -11, -13, -15, -16, -18, -20}},
      {.name = "8-bit run holds at 127",
       .stream = Bytes({20, 103, 126, 20, 130}),
       .count = 4,
       .bits = 8,
       .samples = {20, 127, 127, 124}},
      {.name = "operation 50 skipped",
       .stream = Bytes({1, 50, 102, 1, 1}),
       .count = 3,
       .bits = 16,
       .samples = {1, 2, 3}},
      {.name = "127, 0 is an empty run",
       .stream = Bytes({1, 127, 0, 101, 2}),
       .count = 2,
       .bits = 16,
       .samples = {1, 3}},
      {.name = "explicit run length",
       .stream = Bytes({1, 127, 2, 5, 133}),
       .count = 3,
       .bits = 16,
       .samples = {1, 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.stream, c.count, c.bits), c.samples);
  }
  // With a count of 0 the stream is not looked at: start code 255 would raise otherwise. The old
  // five elements are dropped.
  SampleArray none(5);
  DecodeChannel(Bytes({255}), none, 0, 16);
  EXPECT_EQ(none.Upper(), 0);
}

TEST(OldWaveCodec, ArcsRiseFromTheLineAndEndOnIt) {
  // An arc of one sample lands on the end of the line, whatever its shape and height.
  for (int32_t shape : {0, 40, 127}) {
    const NumberedArray<int32_t> one = MakeArc(1, -37, shape, 500);
    EXPECT_EQ(one[1], -37) << shape;
  }
  // Shape 0: only the falling half, from near Amp above the line down to D.
  const NumberedArray<int32_t> falling = MakeArc(5, 50, 0, 1000);
  for (int32_t i = 1; i <= 5; ++i) {
    // The sine is cut to single precision and the line rounded by itself before the sum is
    // rounded. For i = 1 that is 951.06 + 10, so 961; for i = 5 the sine is 0 and 50 remains.
    const double expected = std::nearbyint(
        double{static_cast<float>(std::sin((5 - i) * 1.5707963705062866 / 5) * 1000)} +
        std::nearbyint(50.0 * i / 5));
    EXPECT_EQ(falling[i], expected) << i;
  }
  EXPECT_EQ(falling[5], 50);
  EXPECT_GT(falling[1], 900);
  // A peak in the middle reaches the line plus Amp there.
  const NumberedArray<int32_t> middle = MakeArc(10, 100, 64, 300);
  // Halfway the line is at 50, and the full 300 comes on top.
  EXPECT_EQ(middle[5], 350);
  EXPECT_EQ(middle[10], 100);
  // An arc segment adds the arc to the value before it: N = S(5), D = S(10), Amp = S(200).
  const NumberedArray<int32_t> arc = MakeArc(5, 10, 64, InitDecodeTables().StepTable[200]);
  std::vector<int> expected = {10};
  // Every arc value is added to the 10 that stood before the segment, not to the previous sample.
  for (int32_t k = 1; k <= 5; ++k) expected.push_back(10 + arc[k]);
  EXPECT_EQ(Decode(Bytes({10, 3, 5, 10, 64, 200}), 6), expected);
}

TEST(OldWaveCodec, DamagedStreamsRaiseBeforeAnyAccessOutside) {
  struct Case {
    const char* name;
    ByteStream stream;
    int32_t count;
    ErrorNumber error;
  };
  // Each stream breaks one rule, and the counts leave room for the rest: the 64-sample arc fits
  // into 80, so just its peak at 65 is out of range. Four samples for a count of 3 must raise too.
  // An arc with N = 0 divides by N, whereas a ramp of no samples is allowed.
  const Case cases[] = {
      {.name = "more samples than the count",
       .stream = Bytes({0, 103, 1, 1, 1}),
       .count = 3,
       .error = ErrorNumber::SubscriptOutOfRange},
      {.name = "start code 255",
       .stream = Bytes({255, 0}),
       .count = 2,
       .error = ErrorNumber::SubscriptOutOfRange},
      {.name = "run step 255",
       .stream = Bytes({0, 101, 255}),
       .count = 2,
       .error = ErrorNumber::SubscriptOutOfRange},
      // Shape byte 255 gives shape 128; N = S(64) = 64 puts the peak at 65.
      {.name = "arc peak beyond N",
       .stream = Bytes({0, 3, 64, 10, 255, 5}),
       .count = 80,
       .error = ErrorNumber::SubscriptOutOfRange},
      {.name = "arc of no samples",
       .stream = Bytes({0, 3, 0, 10, 64, 5}),
       .count = 5,
       .error = ErrorNumber::DivisionByZero},
      {.name = "pair cut off",
       .stream = Bytes({0, 2, 10}),
       .count = 20,
       .error = ErrorNumber::SubscriptOutOfRange},
      {.name = "arc pair cut off",
       .stream = Bytes({0, 3, 10, 20, 64}),
       .count = 20,
       .error = ErrorNumber::SubscriptOutOfRange},
      {.name = "run cut off",
       .stream = Bytes({0, 105, 1}),
       .count = 20,
       .error = ErrorNumber::SubscriptOutOfRange},
      {.name = "start code alone",
       .stream = Bytes({0}),
       .count = 20,
       .error = ErrorNumber::SubscriptOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleArray samples;
    try {
      DecodeChannel(c.stream, samples, c.count, 16);
      // Reached only if the decoder raised nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, static_cast<int32_t>(c.error));
    }
  }
}

TEST(OldWaveCodec, TheTestEncoderRoundTripsSineNoiseAndSteps) {
  // The fixed seed gives the same noise on every run. Each call of the noise lambda draws a new
  // number, so it is called once per sample.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> noise(-32768, 32767);
  struct Case {
    const char* name;
    std::function<int(int)> sample;
    int32_t bits;
    int tolerance;
  };
  // The tolerance is the largest error allowed for one sample. Large table steps lie far apart, so
  // noise with its wide jumps needs much more room than a smooth sine.
  const Case cases[] = {
      {.name = "sine",
       .sample = [](int i) { return static_cast<int>(std::lround(12000 * std::sin(i / 9.0))); },
       .bits = 16,
       .tolerance = 60},
      {.name = "noise",
       .sample = [&](int) { return noise(random); },
       .bits = 16,
       .tolerance = 4500},
      {.name = "steps",
       .sample = [](int i) { return (i / 50) % 2 ? 20000 : -3; },
       .bits = 16,
       .tolerance = 800},
      {.name = "8-bit sine",
       .sample = [](int i) { return static_cast<int>(std::lround(120 * std::sin(i / 5.0))); },
       .bits = 8,
       .tolerance = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t count = 1000;
    SampleArray samples(count);
    for (int32_t i = 1; i <= count; ++i) samples[i] = static_cast<Sample>(c.sample(i));
    const EncodedChannel encoded = EncodeOldChannel(samples, count, c.bits);
    SampleArray decoded;
    DecodeChannel(encoded.Stream, decoded, count, c.bits);
    // The decoder must give exactly what the encoder predicted; the tolerance below measures only
    // what the coding itself loses.
    EXPECT_EQ(decoded, encoded.Decoded);
    int worst = 0;
    for (int32_t i = 1; i <= count; ++i) worst = std::max(worst, std::abs(decoded[i] - samples[i]));
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST(OldWaveCodec, DecompressWaveDecodesOneOrTwoChannels) {
  InstrumentWaveType wave;
  wave.Bits = 16;
  wave.Channels = 2;
  wave.Length = 2;
  // The wave's Channels, Length and Bits must be set before the call. Step 130 is -3, so the right
  // channel goes from 2 to -1.
  DecompressWave(wave, Bytes({1, 101, 1}), Bytes({2, 101, 130}));
  EXPECT_EQ(wave.Left, (SampleArray{0, 1, 2}));
  EXPECT_EQ(wave.Right, (SampleArray{0, 2, -1}));
  EXPECT_FALSE(wave.StreamsValid);
  wave.Channels = 1;
  // With one channel the empty right stream is not decoded, and the right samples of the call
  // before are emptied.
  DecompressWave(wave, Bytes({5, 101, 1}), ByteStream(0));
  EXPECT_EQ(wave.Left, (SampleArray{0, 5, 6}));
  EXPECT_EQ(wave.Right, SampleArray(0));
}

}  // namespace
