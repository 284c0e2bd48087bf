// Instrument lists of versions 2.1 and 2.0: exact positions, round trips of every generator
// kind, and damaged lists.
#include <gtest/gtest.h>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/enc_dec_class.h"
#include "instrument_codec/instrument_type.h"
#include "instrument_codec/list_blocks.h"
#include "tests/common/recording_message_sink.h"
#include "tests/instrument_codec/compact_test_util.h"

using namespace instrument_codec;

namespace {

// Checks that an instrument survives being written to a list of 32-bit values and read back. Data
// passes through the global WorkInstrument: Write copies an instrument into it and lets the codec
// turn it into a list, and the readers put their result there again. Source and Instrument build
// inputs with most fields set to distinct values, and AsStored gives what should come back. The
// constructor clears WorkInstrument and turns the error trap on, since the trap decides whether a
// damaged list is refused or throws.
class InstrumentListTest : public ::testing::Test {
 protected:
  InstrumentListTest() {
    ErrorTrapOn = true;
    WorkInstrument = InstrumentType{};
  }
  ~InstrumentListTest() override { ErrorTrapOn = false; }

  LongLst Write(const InstrumentType& inst) {
    WorkInstrument = inst;
    LongLst list;
    codec_.ConvertInstToLongLst(list);
    return list;
  }

  EncDecClass codec_;
  RecordingMessageSink sink_;
};

// The top is the highest index, so a curve has top + 1 points and Curve(0, 2) still has one.
// Values follow from the seed, so a point read from the wrong place shows: point 3 of Curve(3, 1)
// is X 4, Angle 5, Height -4.
CurveType Curve(int32_t top, float seed, int32_t time_point = 0, int32_t weight = 0) {
  CurveType c;
  c.PointTop = top;
  c.Points.Redim(top);
  for (int32_t j = 0; j <= top; ++j) {
    c.Points[j] = PointType{.X = seed + j, .Angle = seed * 2 + j, .Height = -seed - j};
  }
  c.TimePoint = time_point;
  c.ShapeWeight = weight;
  return c;
}

// A wave whose samples are already what its streams decode to, so a round trip keeps it.
InstrumentWaveType StoredWave(int32_t channels) {
  InstrumentWaveType w;
  w.Bits = 16;
  w.Channels = channels;
  w.SampleRate = 22050;
  w.Length = 300;
  w.Left = MakeSignal(Signal::Sine, 300);
  w.Right = channels == 2 ? MakeSignal(Signal::Constant, 300) : SampleArray(0);
  w.ParamA = 5;
  w.ParamB = 2;
  // The streams must be made before they can be decoded over the samples. EXPECT is used because
  // ASSERT needs a function that returns void.
  EXPECT_TRUE(Wave_ToStreams(w));
  EXPECT_TRUE(Wave_FromStreams(w));
  return w;
}

// Fills the blocks that all kinds share, then the part belonging to the given kind. A kind without
// a case keeps its number and the shared blocks only.
SoundSourceType Source(uint8_t kind) {
  SoundSourceType s;
  s.Duration = 1.25f;
  s.StartTime = 0.5f;
  s.Active = 1;
  s.Volume = -7;
  for (int i = 0; i <= kTimePointTop; ++i) {
    s.PitchCurve[i] = static_cast<uint8_t>(i);
    // Runs downwards from 255 to 55, so swapping the two curves cannot go unnoticed.
    s.VolumeCurve[i] = static_cast<uint8_t>(255 - i);
  }
  s.FrequencyRange = {60, 7500};
  s.ChangeStamp = -1;
  s.MultiplyPercent = 40;
  s.GeneratorKind = kind;
  s.VolPanCount = 2;
  s.VolPans.Redim(2);
  s.VolPans[1] = VolPanEffectType{.Active = 1, .OrderNo = 3, .ColumnCount = 1};
  s.VolPans[1].Columns.Redim(1);
  s.VolPans[1].Columns[1] = VolPanColumnType{.Position = 50, .Volume = -20, .Pan = 4};
  // An inactive effect without columns, to check that the reader still finds the block after it.
  s.VolPans[2] = VolPanEffectType{.Active = 0};
  s.EqualizerCount = 1;
  s.Equalizers.Redim(1);
  s.Equalizers[1] = EqualizerEffectType{.Active = 1, .OrderNo = 1, .BandCount = 2};
  // The initializer fills from index 0, while bands count from 1. The leading 0 is a filler and
  // the two bands are -3 and 9.
  s.Equalizers[1].Levels = NumberedArray<int32_t>{0, -3, 9};
  s.EchoCount = 1;
  s.Echos.Redim(1);
  s.Echos[1] = EchoEffectType{.Active = 2, .OrderNo = 2, .EntryCount = 1};
  s.Echos[1].Entries.Redim(1);
  s.Echos[1].Entries[1] = EchoEntryType{.FirstDelay = 0.1f,
                                        .NextDelay = 0.2f,
                                        .Nos = 3,
                                        .VolPercent = 50,
                                        .VaryPercent = 5,
                                        .HiFiVolPercent = 70};
  s.WowCount = 1;
  s.Wows.Redim(1);
  s.Wows[1] = InstrumentWowEffectType{.Active = 1,
                                      .OrderNo = 4,
                                      .UsePercent = 30,
                                      .FreqStyle = 2,
                                      .AmpStyle = 1,
                                      .MinFreq = 2,
                                      .MaxFreq = 9};
  s.ReverseCount = 1;
  s.Reverses.Redim(1);
  s.Reverses[1] = ReverseEffectType{.Active = 1, .OrderNo = 5, .Range = {10.5f, 90}};
  switch (kind) {
    case GeneratorKind_Graph:
      s.GraphShapeTop = 2;
      s.GraphPointTop = 6;
      s.GraphMorph = 1;
      s.GraphShapes.Redim(2);
      // A top of 2 means three shapes, 0 to 2. The last height, 200 + i, tells them apart.
      for (int i = 0; i <= 2; ++i) {
        s.GraphShapes[i].TimePoint = static_cast<int16_t>(10 * i + 1);
        s.GraphShapes[i].SameAsFirst = i == 2;
        s.GraphShapes[i].Heights = NumberedArray<uint8_t>{0, 1, 2, 3, 4, 5, uint8_t(200 + i)};
      }
      break;
    case GeneratorKind_Sine:
      s.SineShapeCount = 2;
      s.SineMorph = 1;
      s.SineShapes.Redim(2);
      s.SineShapes[1] = Curve(3, 1, 20, 100);
      s.SineShapes[2] = Curve(1, 5, 180, 50);
      break;
    case GeneratorKind_Wav:
      s.WavMode = 2;
      s.WavLoop = 1;
      s.WavRange = {300, 10};
      s.WavStretchTop = 3;
      s.WavStretch = NumberedArray<int16_t>{-1, 2, -3, 4};
      // Stereo, so that both a left and a right stream lie between the stretch values and what
      // follows.
      s.WavSample = StoredWave(2);
      s.WavMarks.Redim(2);
      for (int i = 0; i <= 2; ++i) s.WavMarks[i].Position = 100 * i + 7;
      break;
    case GeneratorKind_Synth:
      s.SynthPartCount = 1;
      s.SynthMode = 2;
      s.SynthIntro = 1;
      s.SynthMorph = 1;
      s.SynthParts.Redim(1);
      // The curves differ in their number of points, so a length taken from the wrong curve shifts
      // everything after it.
      s.SynthParts[1] = SynthPartType{.TimePoint = 10,
                                      .MainAmpCurve = Curve(2, 1),
                                      .MainPeriodCurve = Curve(0, 2),
                                      .MainLevel = 80,
                                      .MainShapeCount = 2,
                                      .MainCycle = 3,
                                      .InnerStartPercent = 10,
                                      .InnerEndPercent = 90,
                                      .InnerAmpCurve = Curve(1, 3),
                                      .InnerLengthCurve = Curve(1, 4),
                                      .InnerLevel = 20,
                                      .InnerCount = 1,
                                      .InnerCycle = 4};
      // Shapes count from 1, so an empty curve fills index 0 and MainShapeCount stays 2 for three
      // entries.
      s.SynthParts[1].MainShapes = NumberedArray<CurveType>{CurveType{}, Curve(1, 6), Curve(2, 7)};
      s.SynthParts[1].InnerShapes = NumberedArray<CurveType>{CurveType{}, Curve(4, 8)};
      break;
    case GeneratorKind_Mouth:
      s.MouthValue1 = 11;
      s.MouthValue2 = 2.5f;
      s.MouthValue3 = -13;
      s.MouthValue4 = -0.25f;
      s.MouthPartCount = 1;
      s.MouthParts.Redim(1);
      s.MouthParts[1] = MouthPartType{.SegmentShape = Curve(2, 1),
                                      .SegmentAmpCurve = Curve(1, 2),
                                      .SegmentLengthCurve = Curve(0, 3),
                                      .PartLevel = 90,
                                      .SegmentCount = 4,
                                      .StartPercent = 5,
                                      .EndPercent = 95};
      // One mono and one stereo wave in the same source cover both channel layouts.
      s.MouthWaves[1] = StoredWave(1);
      s.MouthWaves[2] = StoredWave(2);
      break;
    case GeneratorKind_Noise:
      s.NoiseKind = 3;
      s.NoiseWidth = 12;
      s.NoiseLayers = 4;
      s.NoiseDensity = 80;
      break;
    default:
      break;
  }
  return s;
}

InstrumentType Instrument(const std::vector<SoundSourceType>& sources) {
  InstrumentType inst;
  inst.Name = "Bell";
  inst.InstrumentColor = 0x00FF8040;
  inst.InstrumentVolume = 90;
  inst.InstrumentStamp = 1234;
  inst.SoundSourceCount = static_cast<int16_t>(sources.size());
  inst.SoundSources.Redim(inst.SoundSourceCount);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // The vector counts from 0 and the instrument's sources from 1.
    inst.SoundSources[static_cast<int64_t>(i) + 1] = sources[i];
  }
  return inst;
}

// What the list cannot carry, as it reads back.
SoundSourceType AsStored(SoundSourceType s) {
  s.VolPans[2] = VolPanEffectType{.Active = 0};
  s.VolPans[1].Folded = 0;
  if (s.GeneratorKind == GeneratorKind_Synth) {
    // Inner and main synth shapes come back with these two fields at 0. Sine shapes do carry them,
    // which is why Source gives those non-zero times and weights.
    for (CurveType* c : {&s.SynthParts[1].MainShapes[1], &s.SynthParts[1].MainShapes[2],
                         &s.SynthParts[1].InnerShapes[1]}) {
      c->TimePoint = 0;
      c->ShapeWeight = 0;
    }
  }
  // Stretch values are packed two to a Long, and the marks' top occupies the Long of the last one.
  // With a top of 3 that Long held values 2 and 3, so -3 and 4 come back as 2 and 0.
  if (s.GeneratorKind == GeneratorKind_Wav) {
    s.WavStretch[2] = static_cast<int16_t>(s.WavMarks.Upper());  // value 3's Long holds m
    s.WavStretch[3] = 0;
  }
  return s;
}

// The end of a name block is computed by rounding, not by counting the Longs in use. The expected
// ends fit 8 plus a quarter of the length, halves going to the even number: 2 / 4 gives 0 and ends
// at 8, 3 / 4 gives 1 and ends at 9, 6 / 4 gives 2 and ends at 10. An empty name stops at its
// length, in position 7.
TEST_F(InstrumentListTest, NameBlocksEndOnTheRoundedBase) {
  struct Case {
    std::string name;
    int64_t next;
  };
  const Case cases[] = {{.name = "", .next = 7},     {.name = "a", .next = 8},
                        {.name = "ab", .next = 8},   {.name = "abc", .next = 9},
                        {.name = "abcd", .next = 9}, {.name = "abcdef", .next = 10}};
  for (const Case& c : cases) {
    InstrumentType inst;
    inst.Name = c.name;
    const LongLst list = Write(inst);
    EXPECT_EQ(list.Upper(), c.next) << c.name;
    // The version is stored as the bits of a 32-bit float, here 2.1.
    EXPECT_EQ(list[1], 0x40066666);
    EXPECT_EQ(list[7], static_cast<int32_t>(c.name.size()));
  }
  InstrumentType two;
  two.Name = "ab";
  // The first character goes into the lowest byte, so "ab" is 0x6261 with the upper two bytes
  // zero.
  EXPECT_EQ(Write(two)[8], 'a' | 'b' << 8);
}

// Round trips would still pass if writer and reader moved a field together; fixed positions catch
// that. The name "Bell" ends at position 9, so b + 1 is 10.
TEST_F(InstrumentListTest, SourceFixedPartPositions) {
  const LongLst list = Write(Instrument({Source(GeneratorKind_Noise)}));
  const int64_t b = ByteBlockEnd(6, 4);  // after the name "Bell"
  EXPECT_EQ(list[2], 1);
  EXPECT_EQ(list[3], 0x00FF8040);
  EXPECT_EQ(list[4], 1234);
  EXPECT_EQ(list[5], 90);
  EXPECT_EQ(list[b + 1], 0x3FA00000);  // Duration 1.25
  EXPECT_EQ(list[b + 4], -7);
  EXPECT_EQ(list[b + 8], GeneratorKind_Noise);
  // Four points share a Long with the earliest in the lowest byte, so points 0 to 200 take 51
  // Longs, b + 10 to b + 60.
  EXPECT_EQ(list[b + 10], 0x03020100);  // pitch points 0..3
  EXPECT_EQ(list[b + 60], 200);         // the last Long holds only point 200
  EXPECT_EQ(list[b + 115], 3);          // NoiseKind
  EXPECT_EQ(list[b + 119], 2);          // VolPanCount
}

TEST_F(InstrumentListTest, EveryGeneratorKindRoundTrips) {
  for (uint8_t kind : {0, 1, 2, 3, 4, 5, 9}) {
    SCOPED_TRACE(int(kind));
    // Each kind between two others, so every source must end exactly where the next begins.
    const InstrumentType inst =
        Instrument({Source(GeneratorKind_Sine), Source(kind), Source(GeneratorKind_Noise)});
    LongLst list = Write(inst);
    // Writing empties the sources but leaves their count, so the sources compared below can only
    // come from the list.
    EXPECT_EQ(WorkInstrument.SoundSources.Upper(), 0);
    EXPECT_EQ(WorkInstrument.SoundSourceCount, 3);
    codec_.ConvertLongLstToInst(list);
    ASSERT_EQ(WorkInstrument.SoundSourceCount, 3);
    EXPECT_EQ(WorkInstrument.Name, "Bell");
    EXPECT_EQ(WorkInstrument.InstrumentVolume, 90);
    EXPECT_EQ(WorkInstrument.SoundSources[1], AsStored(Source(GeneratorKind_Sine)));
    SoundSourceType expected = AsStored(Source(kind));
    // Kind 9 must keep its number and the shared blocks and bring back no generator data. The
    // expected value is the noise source with its four noise fields cleared.
    if (kind == 9) {
      expected = AsStored(Source(GeneratorKind_Noise));
      expected.GeneratorKind = 9;
      expected.NoiseKind = 0;
      expected.NoiseWidth = expected.NoiseLayers = expected.NoiseDensity = 0;
    }
    EXPECT_EQ(WorkInstrument.SoundSources[2], expected);
    EXPECT_EQ(WorkInstrument.SoundSources[3], AsStored(Source(GeneratorKind_Noise)));
  }
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(InstrumentListTest, UncompressedWavesAreCompressedWithDefaultSettings) {
  SoundSourceType s = Source(GeneratorKind_Wav);
  // A fresh record drops the streams that StoredWave made, so the writer has to compress the
  // samples itself. The settings 3 and 1 checked below are the ones it chooses.
  s.WavSample = InstrumentWaveType{};
  s.WavSample.Channels = 1;
  s.WavSample.Length = 100;
  s.WavSample.Left = MakeSignal(Signal::Sine, 100);
  LongLst list = Write(Instrument({s}));
  codec_.ConvertLongLstToInst(list);
  const InstrumentWaveType& w = WorkInstrument.SoundSources[1].WavSample;
  EXPECT_TRUE(w.StreamsValid);
  EXPECT_EQ(w.ParamA, 3);
  EXPECT_EQ(w.ParamB, 1);
  EXPECT_EQ(w.Length, 100);
  // Compression loses detail, so the sample is compared within a margin.
  EXPECT_NEAR(w.Left[50], MakeSignal(Signal::Sine, 100)[50], 800);
}

// Covers both ways the last Long can be filled. With a top of 4 it holds value 4 alone, and 14
// becomes 2. With a top of 5 it holds values 4 and 5, and 14 and 15 become 2 and 0. Values 0 to 3
// survive in both cases.
TEST_F(InstrumentListTest, WavStretchValuesUnderTheMarksCountAreLost) {
  for (int16_t top : {4, 5}) {
    SoundSourceType s = Source(GeneratorKind_Wav);
    s.WavStretchTop = top;
    s.WavStretch.Redim(top);
    for (int i = 0; i <= top; ++i) s.WavStretch[i] = static_cast<int16_t>(10 + i);
    LongLst list = Write(Instrument({s}));
    codec_.ConvertLongLstToInst(list);
    const SoundSourceType& r = WorkInstrument.SoundSources[1];
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(r.WavStretch[i], 10 + i);
    EXPECT_EQ(r.WavStretch[4], 2);  // the low half of the marks' top
    if (top == 5) {
      EXPECT_EQ(r.WavStretch[5], 0);
    }
    EXPECT_EQ(r.WavMarks.Upper(), 2);
  }
}

TEST_F(InstrumentListTest, VersionTwoZeroListsHaveAShorterHeader) {
  LongLst v21 = Write(Instrument({Source(GeneratorKind_Noise)}));
  // The older header has four Longs instead of six, so the list is two shorter. Positions 5 and 6
  // are dropped and the name length moves from 7 to 5.
  LongLst v20(v21.Upper() - 2);
  v20[1] = 0x40000000;
  for (int64_t i = 2; i <= 4; ++i) v20[i] = v21[i];
  for (int64_t i = 7; i <= v21.Upper(); ++i) v20[i - 2] = v21[i];

  // The reader gets a copy because it may empty the list it is given, and v20 is needed again
  // below.
  LongLst copy = v20;
  codec_.ConvertLongLstToInstV2(copy);
  ASSERT_EQ(WorkInstrument.SoundSourceCount, 1);
  // The 2.0 header has no volume, so the reader supplies 100 rather than the 90 that was written.
  EXPECT_EQ(WorkInstrument.InstrumentVolume, 100);
  EXPECT_EQ(WorkInstrument.SoundSources[1], AsStored(Source(GeneratorKind_Noise)));

  struct Case {
    const char* name;
    LongLst list;
    bool v2;
  };
  const Case refused[] = {{.name = "2.1 to the 2.0 reader", .list = v21, .v2 = true},
                          {.name = "2.0 to the 2.1 reader", .list = v20, .v2 = false},
                          {.name = "empty", .list = LongLst(0), .v2 = false}};
  for (const Case& c : refused) {
    LongLst list = c.list;
    // Any value but -1 will do; it proves that the refusal itself sets the stamp.
    WorkInstrument.InstrumentStamp = 5;
    c.v2 ? codec_.ConvertLongLstToInstV2(list) : codec_.ConvertLongLstToInst(list);
    EXPECT_EQ(list.Upper(), 0) << c.name;
    EXPECT_EQ(WorkInstrument.SoundSourceCount, 0) << c.name;
    EXPECT_EQ(WorkInstrument.SoundSources.Upper(), 0) << c.name;
    EXPECT_EQ(WorkInstrument.InstrumentStamp, -1) << c.name;
  }
}

TEST_F(InstrumentListTest, DamagedListsAreRefusedCleanly) {
  const LongLst good =
      Write(Instrument({Source(0), Source(1), Source(2), Source(3), Source(4), Source(5)}));
  // Every shorter list: some value or block always runs past the end.
  for (int64_t length = 1; length < good.Upper() - 40; ++length) {
    // A refused list is emptied, so each length starts from the intact one.
    LongLst cut = good;
    cut.RedimPreserve(length);
    codec_.ConvertLongLstToInst(cut);
    // Stops at the first bad length instead of reporting the same failure for thousands of others.
    ASSERT_EQ(cut.Upper(), 0) << length;
    ASSERT_EQ(WorkInstrument.InstrumentStamp, -1) << length;
  }
  // Counts and fields made negative, huge or out of range at every position.
  for (int64_t pos = 2; pos <= good.Upper(); ++pos) {
    for (int32_t value : {-1, -2, 256, 40000, 0x7FFFFFFF}) {
      LongLst bad = good;
      bad[pos] = value;
      // The result is not checked, since some of these values are valid in some fields. The call
      // only has to return without an exception or a crash.
      codec_.ConvertLongLstToInst(bad);
    }
  }
  EXPECT_TRUE(sink_.Messages.size() < 100000);
}

// The trap changes the contract. With it on, a bad list is emptied and the stamp becomes -1; with
// it off, AppError reaches the caller and both the list and WorkInstrument stay as they were.
TEST_F(InstrumentListTest, WithTheTrapOffFaultsReachTheCallerAndChangeNothing) {
  ErrorTrapOn = false;
  LongLst list = Write(Instrument({Source(GeneratorKind_Noise)}));
  // The pitch points take positions 19 to 69, so 20 Longs break off inside them.
  list.RedimPreserve(20);
  // Must follow Write, which replaces the whole of WorkInstrument.
  WorkInstrument.Name = "kept";
  EXPECT_THROW(codec_.ConvertLongLstToInst(list), AppError);
  EXPECT_EQ(WorkInstrument.Name, "kept");
  EXPECT_EQ(list.Upper(), 20);
}

}  // namespace
