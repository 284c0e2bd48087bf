// The compressor's streams: round trips of typical signals at every setting, the exact stream
// layout, and damaged streams.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/compact_stream.h"
#include "instrument_codec/waiting_events.h"
#include "tests/common/recording_message_sink.h"
#include "tests/instrument_codec/compact_test_util.h"

using namespace instrument_codec;

namespace {

// Encodes test signals, decodes them again and compares the result, then feeds the decoder streams
// that are hand-built, cut or corrupted. Streams and sample arrays count from 1, and a stream
// opens with an 8-bit version, a 32-bit sample count N and a 9-bit start value, followed by
// segments. The fixture turns ErrorTrapOn on, so a fault shows a message and returns false; with
// it off the same fault is thrown as AppError. Failed calls must leave their output empty.
class CompactStreamTest : public ::testing::Test {
 protected:
  CompactStreamTest() { ErrorTrapOn = true; }
  ~CompactStreamTest() override {
    ErrorTrapOn = false;
    // A hook may hold references to variables of the test that set it, so it must not stay in
    // place for the next test.
    SetWaitingEventsHook(nullptr);
  }
  RecordingMessageSink sink_;
};

CompactStream Encode(const SampleArray& samples, int32_t count, int32_t a = 3, int32_t b = 1) {
  CompactStream stream;
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
  // After a failure the stream is still returned.
  EXPECT_TRUE(Stream_Encode(samples, count, stream, CompactSettingFromStart(a),
                            CompactSettingFromStart(b)));
  return stream;
}

// The bits of the stream from bit `at` (0 = the first bit of byte 1).
uint32_t BitsAt(const CompactStream& stream, int at, int bits) {
  uint32_t v = 0;
  // Bits are taken from the highest of each byte downward. Bit 49 lies in byte 1 + 49 / 8 = 7 and
  // is shifted down by 7 - 49 % 8 = 6, which makes it the second highest bit there.
  for (int i = at; i < at + bits; ++i) v = (v << 1) | ((stream[1 + i / 8] >> (7 - i % 8)) & 1);
  return v;
}

struct Errors {
  double mean = 0;
  double most = 0;
};

Errors Compare(const SampleArray& a, const SampleArray& b, int32_t count) {
  Errors e;
  for (int32_t k = 1; k <= count; ++k) {
    const double d = std::abs(double(a[k]) - b[k]);
    // Adding d / count each time gives the mean without a final division, and a count of 0 leaves
    // both errors at 0.
    e.mean += d / count;
    e.most = std::max(e.most, d);
  }
  return e;
}

TEST_F(CompactStreamTest, EverySignalAtEverySettingDecodesToItsLength) {
  constexpr int32_t kCount = 3000;
  for (Signal signal :
       {Signal::Silence, Signal::Constant, Signal::Sine, Signal::Noise, Signal::Square}) {
    const SampleArray in = MakeSignal(signal, kCount);
    // A may be 0, but B starts at 1, since a step of 0 is refused. That makes 17 * 16 = 272
    // settings for each signal.
    for (int32_t a = 0; a <= 16; ++a) {
      for (int32_t b = 1; b <= 16; ++b) {
        SCOPED_TRACE(testing::Message() << "signal " << int(signal) << " A " << a << " B " << b);
        const CompactStream stream = Encode(in, kCount, a, b);
        SampleArray out;
        ASSERT_TRUE(Stream_Decode(stream, out));
        ASSERT_EQ(out.Upper(), kCount);
        const Errors e = Compare(in, out, kCount);
        // Noise has no branch below: for it only success and the decoded length are checked.
        if (signal == Signal::Silence || signal == Signal::Constant) {
          // Ramps of rise 0, then at most 12 of the smallest delta steps (15) at the end; the
          // constant starts from the nearest start value, 1251 for 1234.
          EXPECT_LE(e.mean, 20);
          // 12 * 15 = 180 for the delta steps plus the start error 1251 - 1234 = 17 allows at most
          // 197.
          EXPECT_LE(e.most, 12 * 15 + 17);
        } else if (signal == Signal::Sine) {
          // Follows closely at fine steps and still recognisably at the coarsest.
          EXPECT_LE(e.mean, b == 1 ? 500 : 2000);
        } else if (signal == Signal::Square) {
          // Steps are limited and flat stretches carry no correction, so a full-scale square
          // comes back with an offset, but its high halves stay above its low halves.
          EXPECT_GT(out[75], out[25]);
          // The same two positions 2900 samples later, to show that the halves are still apart
          // near the end of the signal.
          EXPECT_GT(out[2975], out[2925]);
        }
      }
    }
  }
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(CompactStreamTest, StreamLayoutOfSixteenZeros) {
  const CompactStream stream = Encode(MakeSignal(Signal::Silence, 16), 16);
  // 49 header bits and one ramp of 17 bits: round(66 / 8 + 1) = 9 bytes.
  ASSERT_EQ(stream.Upper(), 9);
  EXPECT_EQ(BitsAt(stream, 0, 8), 1u);    // version
  EXPECT_EQ(BitsAt(stream, 8, 32), 16u);  // N
  EXPECT_EQ(BitsAt(stream, 40, 9), 0u);   // start value 0
  EXPECT_EQ(BitsAt(stream, 49, 2), 2u);   // a ramp
  // The start value supplies the first sample, so a ramp of 15 completes the 16.
  EXPECT_EQ(BitsAt(stream, 51, 7), 14u);  // of LengthTable(14) = 15 samples
  EXPECT_EQ(BitsAt(stream, 58, 8), 0u);   // rising by 0
}

TEST_F(CompactStreamTest, StartValues) {
  struct Case {
    Sample first;
    uint32_t index;
    Sample decoded;
  };
  // The start value is picked from a table, so it is exact only where the table has the value.
  // Both ends of the range are met exactly, while 1000 comes back as 983.
  const Case cases[] = {{.first = 32767, .index = 235, .decoded = 32767},
                        {.first = 1000, .index = 133, .decoded = 983},
                        {.first = -32768, .index = 491, .decoded = -32768}};
  for (const Case& c : cases) {
    SampleArray in(16);
    for (int k = 1; k <= 16; ++k) in[k] = c.first;
    const CompactStream stream = Encode(in, 16);
    EXPECT_EQ(BitsAt(stream, 40, 9), c.index) << c.first;
    SampleArray out;
    ASSERT_TRUE(Stream_Decode(stream, out));
    EXPECT_EQ(out[1], c.decoded) << c.first;
  }
}

TEST_F(CompactStreamTest, ShortChannelsArePaddedToSixteen) {
  // Counts on both sides of the minimum: 0, 1 and 15 grow to 16, whereas 16 and 17 keep their
  // length.
  for (int32_t count : {0, 1, 15, 16, 17}) {
    SampleArray in(count);
    for (int32_t k = 1; k <= count; ++k) in[k] = static_cast<Sample>(100 * k);
    SampleArray out;
    ASSERT_TRUE(Stream_Decode(Encode(in, count), out));
    EXPECT_EQ(out.Upper(), std::max(count, 16)) << count;
  }
}

TEST_F(CompactStreamTest, BitsBeyondTheLastSampleAreIgnored) {
  const SampleArray in = MakeSignal(Signal::Sine, 500);
  CompactStream stream = Encode(in, 500, 3, 4);
  SampleArray expected;
  ASSERT_TRUE(Stream_Decode(stream, expected));
  // Kept before the resize, because Upper() changes with it and the loop has to start at the first
  // added byte.
  const int64_t upper = stream.Upper();
  stream.RedimPreserve(upper + 20);
  // Set bits rather than zeros, so that a decoder reading on past sample N would meet more segment
  // data. The sample count has to end the decoding, not the end of the stream.
  for (int64_t i = upper + 1; i <= upper + 20; ++i) stream[i] = 0xFF;
  SampleArray out;
  ASSERT_TRUE(Stream_Decode(stream, out));
  EXPECT_EQ(out, expected);
}

TEST_F(CompactStreamTest, SettingsListsAreOrderedAndFirstOfEqualStartsWins) {
  const SampleArray in = MakeSignal(Signal::Sine, 2000);
  CompactStream plain;
  ASSERT_TRUE(Stream_Encode(in, 2000, plain, {{.Start = 1, .Value = 3}, {.Start = 900, .Value = 9}},
                            {{.Start = 1, .Value = 2}}));
  CompactStream shuffled;
  // The same settings as above in disorder. For start 900 the 9 comes first and beats the 1, and
  // for B the 2 beats the 7. Start 5000 lies past the 2000 samples, so its value 99 is never
  // applied and causes no failure, although it is out of range.
  ASSERT_TRUE(Stream_Encode(in, 2000, shuffled,
                            {{.Start = 900, .Value = 9},
                             {.Start = 1, .Value = 3},
                             {.Start = 900, .Value = 1},
                             {.Start = 5000, .Value = 99}},
                            {{.Start = 1, .Value = 2}, {.Start = 1, .Value = 7}}));
  EXPECT_EQ(shuffled, plain);
}

TEST_F(CompactStreamTest, SettingsOutsideTheirRangesFail) {
  const SampleArray in = MakeSignal(Signal::Noise, 100);
  struct Case {
    const char* name;
    std::vector<CompactSetting> a, b;
  };
  // One past each limit, and a list for B that begins at 50 and so leaves samples 1 to 49 without
  // a step.
  const Case cases[] = {
      {.name = "step 0", .a = CompactSettingFromStart(3), .b = CompactSettingFromStart(0)},
      {.name = "step 17", .a = CompactSettingFromStart(3), .b = CompactSettingFromStart(17)},
      {.name = "no step before the first start",
       .a = CompactSettingFromStart(3),
       .b = {{.Start = 50, .Value = 1}}},
      {.name = "tolerance 17", .a = CompactSettingFromStart(17), .b = CompactSettingFromStart(1)},
  };
  for (const Case& c : cases) {
    // Starts with five bytes, so that an upper bound of 0 afterwards proves the failed call
    // emptied it.
    CompactStream stream(5);
    EXPECT_FALSE(Stream_Encode(in, 100, stream, c.a, c.b)) << c.name;
    EXPECT_EQ(stream.Upper(), 0) << c.name;
  }
  EXPECT_EQ(sink_.Messages.size(), std::size(cases));
}

TEST_F(CompactStreamTest, DamagedStreamsFailWithNoSamples) {
  const CompactStream good = Encode(MakeSignal(Signal::Sine, 1000), 1000);
  struct Case {
    const char* name;
    CompactStream stream;
    bool message;  // a fault is shown; a wrong version is not a fault
  };
  CompactStream wrong_version = good;
  wrong_version[1] = 2;
  CompactStream truncated = good;
  truncated.RedimPreserve(good.Upper() / 2);
  CompactStream huge_n = good;
  // Bytes 2 to 5 hold N with the highest byte first. 0x7F in all four makes it 2139062143, far
  // more than the remaining bits can describe.
  for (int i = 2; i <= 5; ++i) huge_n[i] = 0x7F;
  CompactStream negative_n = good;
  // The top bit of byte 2 is the sign of N, so 1000 turns into -2147482648.
  negative_n[2] = 0x80;
  // In the literal streams the leading 0 is element 0, which is not part of the stream. "header
  // only" thus holds version 1 and N = 40 and ends before the start value.
  const Case cases[] = {
      {.name = "wrong version", .stream = wrong_version, .message = false},
      {.name = "truncated", .stream = truncated, .message = true},
      {.name = "N beyond the bits", .stream = huge_n, .message = true},
      {.name = "negative N", .stream = negative_n, .message = true},
      {.name = "empty", .stream = CompactStream(0), .message = true},
      {.name = "header only", .stream = CompactStream({0, 1, 0, 0, 0, 40}), .message = true},
  };
  for (const Case& c : cases) {
    // The sink belongs to the fixture and lives through all cases, so it is emptied to count the
    // messages of one case alone.
    sink_.Messages.clear();
    SampleArray out(10);
    EXPECT_FALSE(Stream_Decode(c.stream, out)) << c.name;
    EXPECT_EQ(out.Upper(), 0) << c.name;
    EXPECT_EQ(sink_.Messages.size(), c.message ? 1u : 0u) << c.name;
  }
}

TEST_F(CompactStreamTest, SegmentsPastTheEndFail) {
  // N = 16, start 0, then a delta run of 127 keys 16 samples apart: far beyond N + 32.
  BitWriter w;
  w.Write(1, 8);
  w.Write(16, 32);
  w.Write(0, 9);
  w.Write(1, 2);
  w.Write(127, 7);
  // The field holds the distance less one, so 15 means 16 samples. 127 keys then span 127 * 16 =
  // 2032 samples, while the limit is 16 + 32 = 48.
  w.Write(15, 4);
  for (int i = 0; i < 127; ++i) w.Write(0, 5);
  SampleArray out;
  EXPECT_FALSE(Stream_Decode(w.Finish(), out));
  EXPECT_EQ(out.Upper(), 0);
}

TEST_F(CompactStreamTest, RiseIndexOutsideTheTableFails) {
  BitWriter w;
  w.Write(1, 8);
  w.Write(16, 32);
  w.Write(0, 9);
  w.Write(2, 2);
  w.Write(14, 7);
  // The rest of the stream is valid, and 255 is the only value of this 8-bit field that has no
  // table entry, so nothing else can cause the failure.
  w.Write(255, 8);  // RiseTable has 255 entries, 0..254
  SampleArray out;
  EXPECT_FALSE(Stream_Decode(w.Finish(), out));
}

TEST_F(CompactStreamTest, CorruptedStreamsNeverReadOrWriteOutside) {
  const CompactStream good = Encode(MakeSignal(Signal::Sine, 3000), 3000, 3, 5);
  // The fixed seed gives the same damage on every run, so a failing trial can be repeated.
  std::mt19937 rng(7);
  for (int trial = 0; trial < 2000; ++trial) {
    CompactStream bad = good;
    const int flips = 1 + trial % 4;
    for (int f = 0; f < flips; ++f) {
      // Gives 1 to Upper(), which spares the unused element 0. With up to four flips the same bit
      // can be hit twice and be restored.
      const int64_t at = 1 + static_cast<int64_t>(rng() % good.Upper());
      bad[at] = static_cast<uint8_t>(bad[at] ^ (1u << (rng() % 8)));
    }
    SampleArray out;
    // Some damage still leaves a decodable stream, so either result is accepted. What matters is
    // that a failure leaves no samples.
    if (Stream_Decode(bad, out)) {
      EXPECT_GE(out.Upper(), 0);
    } else {
      EXPECT_EQ(out.Upper(), 0);
    }
  }
}

TEST_F(CompactStreamTest, WithTheTrapOffFaultsReachTheCaller) {
  ErrorTrapOn = false;
  SampleArray out;
  // After the version only 8 bits are left, too few for the 32 bits of N.
  EXPECT_THROW(Stream_Decode(CompactStream({0, 1, 0}), out), AppError);
  CompactStream stream;
  EXPECT_THROW(Stream_Encode(MakeSignal(Signal::Noise, 50), 50, stream, CompactSettingFromStart(3),
                             CompactSettingFromStart(0)),
               AppError);
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(CompactStreamTest, WaitingEventsRunDuringLongWorkAndMayEncodeAgain) {
  const SampleArray in = MakeSignal(Signal::Noise, 5000);
  // Encoded before the hook is set, as the reference for the run that is interrupted.
  const CompactStream alone = Encode(in, 5000);
  int calls = 0;
  CompactStream nested;
  SetWaitingEventsHook([&] {
    // The nested Encode may call this hook as well. Testing for exactly 2 starts it once and keeps
    // it from nesting without end.
    if (++calls == 2) nested = Encode(MakeSignal(Signal::Sine, 3000), 3000);
  });
  // Equal streams show that an encoding started in the middle of another one does not disturb its
  // state.
  EXPECT_EQ(Encode(in, 5000), alone);
  EXPECT_GE(calls, 5);
  SampleArray out;
  EXPECT_TRUE(Stream_Decode(nested, out));
  EXPECT_EQ(out.Upper(), 3000);
}

}  // namespace
