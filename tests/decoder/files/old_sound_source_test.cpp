// One sound source of an old music file: its common keys, the Graph, Sine and Synth keys, the
// effects of both key sets and the stored wave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "decoder/encoder_common.h"
#include "decoder/files/open_save_class_old.h"
#include "decoder/files/std_sine_collection.h"
#include "platform/app_error.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/files/old_file_writer.h"
#include "tests/decoder/files/old_wave_encoder.h"

using namespace platform;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// An old music file holding these keys in section Mix1-Beat1 (keys ending in "Ef>" go to
// Mix1-Beat1Ef), opened in store_.
class OldSourceTest : public ::testing::Test {
 protected:
  // Writes the keys, closes the file and opens it afresh in store_. Each call overwrites old.mus
  // and replaces store_, so one test can read several files in turn. ASSERT_TRUE leaves by a plain
  // return, which is why this returns void.
  void Open(const Keys& keys) {
    const std::string path = dir_.File("old.mus");
    OpenSaveClassOld writer(progress_);
    writer.MusDb_WriteHeader(path);
    for (const auto& [key, value] : keys) {
      // The length check comes first because size() - 3 would wrap around for a shorter key and
      // make substr throw. "EqlizEf>" is stored as key Eqliz in section Mix1-Beat1Ef.
      const bool effect = key.size() > 3 && key.substr(key.size() - 3) == "Ef>";
      writer.MusDb_PutEntry(effect ? "Mix1-Beat1Ef" : "Mix1-Beat1",
                            effect ? key.substr(0, key.size() - 3) : key, value);
    }
    writer.MusDb_Close(1);
    store_ = std::make_unique<OpenSaveClassOld>(progress_);
    ASSERT_TRUE(store_->MusDb_Open(path));
  }

  // Starts from a fresh record, so every value a test sees is either a member default or set by
  // the read. An AppError passes through and fails the test.
  SoundSourceType Read(const Keys& keys) {
    Open(keys);
    SoundSourceType source;
    store_->MusDb_ReadSoundSource(source, 1, 1);
    return source;
  }

  // The error a read raises, with the record as far as it got.
  int32_t Failure(const Keys& keys, SoundSourceType& source) {
    Open(keys);
    try {
      store_->MusDb_ReadSoundSource(source, 1, 1);
    } catch (const AppError& error) {
      return error.Number;
    }
    // Reached only when the read raised nothing.
    return 0;
  }
  int32_t Failure(const Keys& keys) {
    SoundSourceType source;
    return Failure(keys, source);
  }

  // Members are destroyed in reverse order: store_ goes before the progress_ view it reports to
  // and before the directory that holds its file.
  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingProgressView progress_;
  std::unique_ptr<OpenSaveClassOld> store_;
};

constexpr int32_t kOverflow = static_cast<int32_t>(ErrorNumber::Overflow);
constexpr int32_t kOutOfMemory = static_cast<int32_t>(ErrorNumber::OutOfMemory);
constexpr int32_t kSubscript = static_cast<int32_t>(ErrorNumber::SubscriptOutOfRange);
constexpr int32_t kTypeMismatch = static_cast<int32_t>(ErrorNumber::TypeMismatch);

// Copies the number's bytes as they lie in memory, so on a little-endian machine 1 becomes 01 00
// 00 00. The explicit length keeps the zero bytes in the string.
std::string LongText(int32_t value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  return std::string(bytes, 4);
}

std::string SingleText(float value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  return std::string(bytes, 4);
}

// A binary curve text: PointTop, then Angle, Height, X of each point.
std::string CurveText(const std::vector<PointType>& points) {
  // PointTop is the highest index from 0, one less than the number of points. Two points give a 1
  // and 2 x 12 bytes, 28 bytes in all.
  std::string text = LongText(static_cast<int32_t>(points.size()) - 1);
  for (const PointType& p : points)
    text += SingleText(p.Angle) + SingleText(p.Height) + SingleText(p.X);
  return text;
}

using OldSoundSource = OldSourceTest;

TEST_F(OldSoundSource, AnEmptySectionIsAShortPlainSine) {
  const SoundSourceType s = Read({});
  EXPECT_EQ(s.Active, 1);
  EXPECT_EQ(s.Duration, 0.1f);
  EXPECT_EQ(s.StartTime, 0);
  EXPECT_EQ(s.Volume, 100);
  EXPECT_EQ(s.MultiplyPercent, 0);
  EXPECT_EQ(s.FrequencyRange, (std::array<int32_t, 2>{60, 7500}));
  EXPECT_EQ(s.GeneratorKind, GeneratorKind_Sine);
  EXPECT_EQ(s.GraphValue1, 0);
  EXPECT_GE(s.ChangeStamp, 1);
  for (int i = 0; i <= 200; ++i) {
    EXPECT_EQ(s.PitchCurve[i], 1);
    EXPECT_EQ(s.VolumeCurve[i], 1);
  }
  ASSERT_EQ(s.SineShapeCount, 1);
  EXPECT_EQ(s.SineValue1, 1);
  // The expected shape is built by the library's own StdSineCollection, with TimePoint set to 1
  // before the whole curves are compared.
  CurveType plain;
  int32_t one = 1;
  StdSineCollection(2, 2, one, plain);
  plain.TimePoint = 1;
  EXPECT_EQ(s.SineShapes[1], plain);
  EXPECT_EQ(s.GraphPointTop, 200);
  // Point 50 is a quarter of the way through 200, where the default shape stands at 199. With 4
  // points the same height sits at index 1, as GraphShapes checks.
  EXPECT_EQ(s.GraphShapes[0].Heights[50], 199);
  EXPECT_EQ(s.WavMarks.Upper(), 0);
  EXPECT_EQ(s.VolPanCount + s.EqualizerCount + s.EchoCount + s.WowCount + s.ReverseCount, 0);
}

TEST_F(OldSoundSource, CommonKeysOutOfRangeTakeTheirDefaults) {
  // Each case looks at a different field, so it carries a predicate instead of an expected value.
  // The name is printed because a failed predicate shows nothing of the record.
  struct Case {
    Keys keys;
    std::function<bool(const SoundSourceType&)> holds;
    const char* name;
  };
  // Single values out of range fall to the default and are not pulled to the limit: 300 is kept,
  // 300.5 gives 0.1. Curve values are pulled to the limit: 250 becomes 100 and -3 becomes 0,
  // neither of which is the curve's default of 1.
  const Case cases[] = {
      {{{"Duration", "0"}}, [](auto& s) { return s.Duration == 0.1f; }, "Duration 0"},
      {{{"Duration", "300.5"}}, [](auto& s) { return s.Duration == 0.1f; }, "Duration 300.5"},
      {{{"Duration", "300"}}, [](auto& s) { return s.Duration == 300; }, "Duration 300"},
      {{{"Start", "-1"}}, [](auto& s) { return s.StartTime == 0; }, "Start -1"},
      {{{"Share", "0"}}, [](auto& s) { return s.Volume == 100; }, "Share 0"},
      {{{"Sinu", "4"}}, [](auto& s) { return s.GeneratorKind == 1; }, "Sinu 4"},
      {{{"Active", "2"}}, [](auto& s) { return s.Active == 1; }, "Active 2"},
      {{{"Active", "0"}}, [](auto& s) { return s.Active == 0; }, "Active 0"},
      {{{"Limit1", "20001"}}, [](auto& s) { return s.FrequencyRange[1] == 7500; }, "Limit1"},
      {{{"MgSy", "2.5"}}, [](auto& s) { return s.MultiplyPercent == 2; }, "MgSy halves to even"},
      {{{"Random1 No", "5,,7"}},
       [](auto& s) {
         // The blank entry repeats the 5 before it, and the last value, 7, fills the curve from
         // index 2 to 200.
         return s.PitchCurve[0] == 5 && s.PitchCurve[1] == 5 && s.PitchCurve[2] == 7 &&
                s.PitchCurve[200] == 7;
       },
       "5,,7"},
      {{{"Random2 No", "250"}}, [](auto& s) { return s.VolumeCurve[200] == 100; }, "250"},
      {{{"Random2 No", "-3"}}, [](auto& s) { return s.VolumeCurve[100] == 0; }, "-3"},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(Read(c.keys))) << c.name;
}

TEST_F(OldSoundSource, GraphShapes) {
  // Shape Nos 0 leaves shape 0 alone, with index 0 at 0 and the last point at 99. GraphValue1 is 1
  // here, while the empty section leaves it 0.
  SoundSourceType s = Read({{"Sinu", "0"}, {"Shape Nos", "0"}});
  EXPECT_EQ(s.GraphValue1, 1);
  EXPECT_EQ(s.GraphShapeTop, 0);
  EXPECT_EQ(s.GraphShapes[0].Heights[0], 0);
  EXPECT_EQ(s.GraphShapes[0].Heights[200], 99);

  // 1001 is not accepted, so the point count falls back to 200. Without Shape Nos there is one
  // shape besides shape 0, and its point 3 stands at 100.
  s = Read({{"Sinu", "0"}, {"WG Cnos", "1001"}});
  EXPECT_EQ(s.GraphPointTop, 200);
  EXPECT_EQ(s.GraphShapeTop, 1);
  EXPECT_EQ(s.GraphShapes[1].Heights[3], 100);

  // Two shapes of 4 points. Shape 1 has a valid start and the Sine1 flag, shape 2 a start out of
  // range and a list shorter than its points.
  s = Read({{"Sinu", "0"},
            {"Shape Nos", "2"},
            {"WG Cnos", "4"},
            {"StartAt1", "50"},
            {"Sine1", "1"},
            {"Random1w No", "7,7,7,7,7"},
            {"StartAt2", "201"},
            {"Random2w No", "1,,300"}});
  ASSERT_EQ(s.GraphShapes.Upper(), 2);
  EXPECT_EQ(s.GraphShapes[1].TimePoint, 50);
  EXPECT_EQ(s.GraphShapes[1].SameAsFirst, 1);
  // Sine1 is on, so the five 7s are not taken over and the heights stay as a new array has them.
  EXPECT_EQ(s.GraphShapes[1].Heights, NumberedArray<uint8_t>(4));
  EXPECT_EQ(s.GraphShapes[2].TimePoint, 1);
  // The blank repeats the 1, 300 is cut to 200, and that 200 fills indexes 3 and 4.
  EXPECT_EQ(s.GraphShapes[2].Heights, (NumberedArray<uint8_t>{1, 1, 200, 200, 200}));
  EXPECT_EQ(s.GraphShapes[0].Heights, (NumberedArray<uint8_t>{0, 199, 100, 1, 99}));
}

TEST_F(OldSoundSource, SineShapes) {
  // The head gives PointTop 2, TimePoint 5 and ShapeWeight 1 in its first, third and fourth
  // numbers. Each part after a semicolon is one point in the order Angle, Height, X.
  SoundSourceType s = Read({{"SineDefNos", "1"}, {"SineDef1", "2,9,5,1;0.5,10,0;1.5,20,50"}});
  ASSERT_EQ(s.SineShapeCount, 1);
  const CurveType& c = s.SineShapes[1];
  EXPECT_EQ(c.PointTop, 2);
  EXPECT_EQ(c.TimePoint, 5);
  EXPECT_EQ(c.ShapeWeight, 1);
  // Points of a text curve are stored from index 1, so index 0 keeps its default.
  EXPECT_EQ(c.Points[0], PointType{});
  EXPECT_EQ(c.Points[1], (PointType{.X = 0, .Angle = 0.5f, .Height = 10}));
  EXPECT_EQ(c.Points[2], (PointType{.X = 50, .Angle = 1.5f, .Height = 20}));
  EXPECT_EQ(s.SineValue1, 0);

  // In order: a negative count, a head of three numbers, one point where two are announced, a
  // point without its X, and a count of 2 with no SineDef2. Each ends in the subscript error; only
  // the huge count below gives OutOfMemory.
  EXPECT_EQ(Failure({{"SineDefNos", "-1"}}), kSubscript);
  EXPECT_EQ(Failure({{"SineDefNos", "1"}, {"SineDef1", "2,9,5"}}), kSubscript);
  EXPECT_EQ(Failure({{"SineDefNos", "1"}, {"SineDef1", "2,9,5,1;0.5,10,0"}}), kSubscript);
  EXPECT_EQ(Failure({{"SineDefNos", "1"}, {"SineDef1", "1,9,5,1;0.5,10"}}), kSubscript);
  EXPECT_EQ(Failure({{"SineDefNos", "2"}, {"SineDef1", "1,0,1,1;1,1,1"}}), kSubscript);
  EXPECT_EQ(Failure({{"SineDefNos", "100000000"}}), kOutOfMemory);
}

TEST_F(OldSoundSource, SynthParts) {
  // X, Angle and Height all differ, so a reader that swaps them is caught. In the text the order
  // is Angle, Height, X, unlike the initializers.
  const std::string curve =
      CurveText({{.X = 1, .Angle = 2, .Height = 3}, {.X = 4, .Angle = 5, .Height = 6}});
  // SynInfo1 has to stay second in the list, because keys[1] is rewritten further down.
  Keys keys = {{"Sinu", "3"},         {"SynInfo1", "0,0"},  {"SynPriHt1", curve},
               {"SynPriWid1", curve}, {"SynSecHt1", curve}, {"SynSecWid1", curve},
               {"SynPriShp1", curve}, {"SynSecShp1", curve}};
  SoundSourceType s = Read(keys);
  ASSERT_EQ(s.SynthPartCount, 1);
  SynthPartType p = s.SynthParts[1];
  // The second number of SynInfo1 is the time point. Its 0 becomes 1 while the intro is off, and
  // the numbers missing after it take the defaults checked below.
  EXPECT_EQ(p.TimePoint, 1);
  EXPECT_EQ(p.MainLevel, 40);
  EXPECT_EQ(p.MainCycle, 0);
  EXPECT_EQ(p.MainShapeCount, 1);
  EXPECT_EQ(p.InnerLevel, 60);
  EXPECT_EQ(p.InnerStartPercent, 1);
  EXPECT_EQ(p.InnerEndPercent, 90);
  EXPECT_EQ(p.InnerCycle, 0);
  EXPECT_EQ(p.InnerCount, 1);
  EXPECT_EQ(p.MainAmpCurve.PointTop, 1);
  EXPECT_EQ(p.MainAmpCurve.Points[1], (PointType{.X = 4, .Angle = 5, .Height = 6}));
  EXPECT_EQ(p.MainShapes[1], p.MainAmpCurve);

  // With the intro on, time point 0 is kept.
  Open(keys);
  SoundSourceType intro;
  // The read goes by the SynthIntro already in the record, so it must be set before the call.
  intro.SynthIntro = 1;
  store_->MusDb_ReadSoundSource(intro, 1, 1);
  EXPECT_EQ(intro.SynthParts[1].TimePoint, 0);

  // The "x" in front raises no error. The cycle is on and the shape count of 300 is cut to 100, so
  // the reader looks for the numbered keys SynPriShp1-1, SynPriShp1-2 and so on.
  keys[1].second = "x,7,50,1,300,0,0,0,0,1,0";
  keys.push_back({"SynPriShp1-1", curve});
  SoundSourceType cycling;
  EXPECT_EQ(Failure(keys, cycling), kOutOfMemory);  // SynPriShp1-2 is missing: "1234"
  // The record keeps what was read before the error: the part's numbers and its first shape.
  EXPECT_EQ(cycling.SynthParts[1].MainShapeCount, 100);
  EXPECT_EQ(cycling.SynthParts[1].TimePoint, 7);
  EXPECT_EQ(cycling.SynthParts[1].MainShapes[1].PointTop, 1);

  // A missing curve key reads as "1234". Its bytes 31 32 33 34 make a PointTop of 875770417, and
  // room for that many points is refused as OutOfMemory.
  EXPECT_EQ(Failure({{"Sinu", "3"}}), kOutOfMemory);
  EXPECT_EQ(Failure({{"Sinu", "3"}, {"SynPriHt1", LongText(-1)}}), kSubscript);
  // A curve may end in the middle of its last point: the rest reads as blanks.
  EXPECT_EQ(Failure({{"Sinu", "3"}, {"SynPriHt1", LongText(1) + std::string(13, '\0')}}),
            kOutOfMemory);  // the next key, SynPriWid1, is absent
}

TEST_F(OldSoundSource, WrittenSourcesOfEveryKindReadBack) {
  for (const char* name : {"graph", "graph-morph", "volpan", "sine", "wav", "synth"}) {
    SCOPED_TRACE(name);
    SoundSourceType source = StandardInstrument(name).SoundSources[1];
    // 7 differs from the 3 that a wave without keys gets, so a lost value would show.
    if (source.GeneratorKind == GeneratorKind_Wav) source.WavSample.ParamA = 7;
    const std::string path = dir_.File("written.mus");
    OpenSaveClassOld writer(progress_);
    writer.MusDb_WriteHeader(path);
    // Numbers 2 and 3 differ, so a writer or reader that swaps them would miss the section.
    PutOldSoundSource(writer, 2, 3, source, OldKeySet::V11);
    writer.MusDb_Close(1);
    OpenSaveClassOld reader(progress_);
    ASSERT_TRUE(reader.MusDb_Open(path));
    SoundSourceType read;
    reader.MusDb_ReadSoundSource(read, 2, 3);
    EXPECT_EQ(read, AsReadBack(source, read));
  }
}

TEST_F(OldSoundSource, VersionZeroSourcesAndCompressedWavesReadBack) {
  // An empty section read the version zero way yields one entry of each of the four effects. They
  // serve as the base below, so that just the fields changed afterwards differ from the defaults.
  Open({});
  SoundSourceType defaults;
  store_->MusDb_ReadSoundSourceV0(defaults, 1, 1);
  SoundSourceType source = StandardInstrument("wav").SoundSources[1];
  source.Equalizers = defaults.Equalizers;
  // The counts are fields of their own and do not follow from assigning the arrays.
  source.EqualizerCount = 1;
  source.Echos = defaults.Echos;
  source.EchoCount = 1;
  source.Wows = defaults.Wows;
  source.WowCount = 1;
  source.Reverses = defaults.Reverses;
  source.ReverseCount = 1;
  // Equalizer and wow trade their default places 1 and 3; echo and reverse keep 2 and 4, so the
  // four places stay distinct.
  source.Equalizers[1].Levels[4] = -20;
  source.Equalizers[1].OrderNo = 3;
  source.Wows[1].OrderNo = 1;
  source.Echos[1].Entries[1].FirstDelay = 0.75f;
  source.Reverses[1].Active = 1;
  // The codec takes its steps from a table and so loses detail; the source must therefore hold the
  // decoded samples, not these. The 500 has to match the count given to the encoder.
  source.WavSample = StandardSineWave(2, 500, 30);
  // What the encoder makes of the wave is what reads back.
  source.WavSample.Left = EncodeOldChannel(source.WavSample.Left, 500, 16).Decoded;
  source.WavSample.Right = EncodeOldChannel(source.WavSample.Right, 500, 16).Decoded;
  source.WavSample.ParamA = 3;
  const std::string path = dir_.File("v0.mus");
  OpenSaveClassOld writer(progress_);
  writer.MusDb_WriteHeader(path);
  PutOldSoundSource(writer, 1, 2, source, OldKeySet::V0, true);
  writer.MusDb_Close(1);
  OpenSaveClassOld reader(progress_);
  ASSERT_TRUE(reader.MusDb_Open(path));
  SoundSourceType read;
  reader.MusDb_ReadSoundSourceV0(read, 1, 2);
  EXPECT_EQ(read, AsReadBack(source, read));
}

using OldEffects = OldSourceTest;

TEST_F(OldEffects, FullListsOfVersionOne) {
  // Each text starts with the number of entries, and semicolons part the entries. An entry's first
  // two numbers are Active and OrderNo. Lists inside an entry come after their own count: 3 is
  // followed by the levels -5, 0, 5, and 2 by two columns of Position|Volume|Pan.
  const SoundSourceType s = Read({{"EqlizEf>", "1;1,2,0,3,-5,0,5"},
                                  {"VolPanEf>", "1;1,3,1,2,0|-10|2,100|5|-2"},
                                  {"EchoEf>", "1;1,1,0,1,0.5|0.25|3|80|10|90"},
                                  {"WoWEf>", "1;1,4,0,30,2,5,100,900"},
                                  {"ReverEf>", "2;1,5,0,10.5,90;0,0,0,0,0"}});
  ASSERT_EQ(s.EqualizerCount, 1);
  EXPECT_EQ(s.Equalizers[1].Active, 1);
  EXPECT_EQ(s.Equalizers[1].OrderNo, 2);
  // Levels count from 1, so index 0 holds the unused 0.
  EXPECT_EQ(s.Equalizers[1].Levels, (NumberedArray<int32_t>{0, -5, 0, 5}));
  ASSERT_EQ(s.VolPanCount, 1);
  EXPECT_EQ(s.VolPans[1].Folded, 1);
  EXPECT_EQ(s.VolPans[1].Columns[2], (VolPanColumnType{.Position = 100, .Volume = 5, .Pan = -2}));
  ASSERT_EQ(s.EchoCount, 1);
  EXPECT_EQ(s.Echos[1].Entries[1], (EchoEntryType{.FirstDelay = 0.5f,
                                                  .NextDelay = 0.25f,
                                                  .Nos = 3,
                                                  .VolPercent = 80,
                                                  .VaryPercent = 10,
                                                  .HiFiVolPercent = 90}));
  // The text has AmpStyle before FreqStyle: 2 goes to AmpStyle, 5 to FreqStyle.
  EXPECT_EQ(s.Wows[1], (InstrumentWowEffectType{.Active = 1,
                                                .OrderNo = 4,
                                                .UsePercent = 30,
                                                .FreqStyle = 5,
                                                .AmpStyle = 2,
                                                .MinFreq = 100,
                                                .MaxFreq = 900}));
  ASSERT_EQ(s.ReverseCount, 2);
  EXPECT_EQ(s.Reverses[1].Range, (std::array<float, 2>{10.5f, 90}));

  // A count of 0 needs no entries after it, and a missing key leaves the list just as empty.
  EXPECT_EQ(Read({{"VolPanEf>", "0"}}).VolPanCount, 0);
  EXPECT_EQ(Read({}).VolPans.Upper(), 0);
}

TEST_F(OldEffects, ListsShortOfTheirCountsAreErrors) {
  // In order: one echo entry where 2 are announced, an echo entry without its sixth number, one
  // equalizer of two, a negative count, a wow without MaxFreq, and a volume-pan entry that ends
  // after OrderNo.
  const Keys bad[] = {{{"EchoEf>", "1;1,1,0,2,0.5|0.25|3|80|10|90"}},
                      {{"EchoEf>", "1;1,1,0,1,0.5|0.25|3|80|10"}},
                      {{"EqlizEf>", "2;1,2,0,0"}},
                      {{"EqlizEf>", "-1"}},
                      {{"WoWEf>", "1;1,4,0,30,2,5,100"}},
                      {{"VolPanEf>", "1;1,2"}}};
  for (const Keys& keys : bad) EXPECT_EQ(Failure(keys), kSubscript) << keys[0].second;
  // A count must be a number as a whole: "1x" is not taken as 1, but blanks around the 1 are
  // allowed.
  EXPECT_EQ(Failure({{"EqlizEf>", "x"}}), kTypeMismatch);
  EXPECT_EQ(Failure({{"EqlizEf>", "1x;1,1,1,0"}}), kTypeMismatch);
  EXPECT_EQ(Read({{"EqlizEf>", " 1 ;1,1,1,0"}}).EqualizerCount, 1);
}

TEST_F(OldEffects, VersionZeroKeys) {
  // Same steps as Read, but through the version zero reader, which finds its effects under plain
  // keys in the main section.
  auto v0 = [&](const Keys& keys) {
    Open(keys);
    SoundSourceType source;
    store_->MusDb_ReadSoundSourceV0(source, 1, 1);
    return source;
  };
  // Without keys the four effects are still there, switched off, in the order equalizer, echo,
  // wow, reverse.
  SoundSourceType s = v0({});
  EXPECT_EQ(s.Equalizers[1].OrderNo, 1);
  EXPECT_EQ(s.Echos[1].OrderNo, 2);
  EXPECT_EQ(s.Wows[1].OrderNo, 3);
  EXPECT_EQ(s.Reverses[1].OrderNo, 4);
  EXPECT_EQ(s.Echos[1].Active, 0);
  EXPECT_EQ(s.Echos[1].Entries[1], (EchoEntryType{.FirstDelay = 3,
                                                  .NextDelay = 10,
                                                  .Nos = 8,
                                                  .VolPercent = 120,
                                                  .VaryPercent = 10,
                                                  .HiFiVolPercent = 100}));
  EXPECT_EQ(s.Wows[1], (InstrumentWowEffectType{.Active = 0,
                                                .OrderNo = 3,
                                                .UsePercent = 80,
                                                .FreqStyle = 6,
                                                .AmpStyle = 1,
                                                .MinFreq = 100,
                                                .MaxFreq = 5000}));
  EXPECT_EQ(s.Equalizers[1].BandCount, 16);
  EXPECT_EQ(s.Reverses[1].Range, (std::array<float, 2>{0, 100}));

  s = v0({{"OpSq", "2,2,2,2"},
          {"Echo", "1"},
          {"Eqliz", "1,60,-50,3"},
          {"Rev", "5"},
          {"Wow", "1,85.9,2,50,9000,3"}});
  // Each place in OpSq names effect 2, the echo, so its last place, 4, stands. The other three are
  // named nowhere and get 0.
  EXPECT_EQ(s.Echos[1].OrderNo, 4);
  EXPECT_EQ(s.Equalizers[1].OrderNo + s.Wows[1].OrderNo + s.Reverses[1].OrderNo, 0);
  EXPECT_EQ(s.Echos[1].Active, 1);
  // Echo is present but holds only its switch. The numbers missing from it get other values than a
  // missing key gives: VolPercent is 80 here and 120 there.
  EXPECT_EQ(s.Echos[1].Entries[1], (EchoEntryType{.FirstDelay = 0,
                                                  .NextDelay = 0.05f,
                                                  .Nos = 8,
                                                  .VolPercent = 80,
                                                  .VaryPercent = 0,
                                                  .HiFiVolPercent = 100}));
  EXPECT_EQ(s.Equalizers[1].Active, 1);
  // 60 is out of range and gives 0, while -50 is kept. Bands beyond the three given stay 0.
  EXPECT_EQ(s.Equalizers[1].Levels[1], 0);
  EXPECT_EQ(s.Equalizers[1].Levels[2], -50);
  EXPECT_EQ(s.Equalizers[1].Levels[3], 3);
  EXPECT_EQ(s.Equalizers[1].Levels[16], 0);
  // 5 is not a valid switch, so the reverse stays off.
  EXPECT_EQ(s.Reverses[1].Active, 0);
  // The 85.9 loses its fraction, unlike MgSy, which is rounded. AmpStyle comes last in this key,
  // after the two frequencies.
  EXPECT_EQ(s.Wows[1], (InstrumentWowEffectType{.Active = 1,
                                                .OrderNo = 0,
                                                .UsePercent = 85,
                                                .FreqStyle = 2,
                                                .AmpStyle = 3,
                                                .MinFreq = 50,
                                                .MaxFreq = 9000}));
}

using OldStoredWave = OldSourceTest;

// Puts Sinu 2 in front, which selects the stored wave. The list is taken by value, so the caller's
// own stays unchanged.
Keys Wav(Keys keys) {
  keys.insert(keys.begin(), {"Sinu", "2"});
  return keys;
}

TEST_F(OldStoredWave, NoKeysAtAll) {
  const SoundSourceType s = Read(Wav({}));
  EXPECT_EQ(s.WavFileName, "");
  EXPECT_EQ(s.WavMode, 2);
  EXPECT_EQ(s.WavLoop, 0);
  EXPECT_EQ(s.WavRange, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(s.WavStretchTop, 0);
  EXPECT_EQ(s.WavSample.Bits, 16);
  EXPECT_EQ(s.WavSample.Channels, 1);
  EXPECT_EQ(s.WavSample.SampleRate, 22050);
  EXPECT_EQ(s.WavSample.Length, 0);
  EXPECT_EQ(s.WavSample.Left.Upper(), 0);
  EXPECT_EQ(s.WavSample.ParamA, 3);
  EXPECT_EQ(s.WavSample.ParamB, 3);
  ASSERT_EQ(s.WavMarks.Upper(), 1);
  // The missing mark key reads as "12345", which makes one mark of five bytes: four for the
  // little-endian position and the character 5 for the kind.
  EXPECT_EQ(s.WavMarks[1].Position, 0x34333231);
  EXPECT_EQ(s.WavMarks[1].MarkKind, '5');
}

TEST_F(OldStoredWave, KeysAndTheirReadings) {
  SoundSourceType s = Read(Wav({{"Wcols", "5"}}));
  // Wcols 5 gives indexes 0 to 5, and without a list each of the six is 50.
  EXPECT_EQ(s.WavStretch, (NumberedArray<int16_t>{50, 50, 50, 50, 50, 50}));
  s = Read(Wav({{"Wcols", "5"}, {"RandomC No", "-80,,3"}}));
  // -80 is raised to -50, the blank repeats it, and the 3 runs on to the end.
  EXPECT_EQ(s.WavStretch, (NumberedArray<int16_t>{-50, -50, 3, 3, 3, 3}));
  EXPECT_EQ(Read(Wav({{"WRange", "7"}})).WavRange, (std::array<int32_t, 2>{7, 0}));
  EXPECT_EQ(Read(Wav({{"WRange", "1,2,3"}})).WavRange, (std::array<int32_t, 2>{1, 2}));
  // Each of the five numbers is refused by itself and falls back to what a wave without keys has.
  s = Read(Wav({{"RawWavInf", "24,3,48000,-5,11"}}));
  EXPECT_EQ(s.WavSample.Bits, 16);
  EXPECT_EQ(s.WavSample.Channels, 1);
  EXPECT_EQ(s.WavSample.SampleRate, 22050);
  EXPECT_EQ(s.WavSample.Length, 0);
  EXPECT_EQ(s.WavSample.ParamA, 3);
  // 40000 does not fit the 16-bit element, so it raises Overflow where -80 was merely cut to the
  // limit.
  EXPECT_EQ(Failure(Wav({{"Wcols", "2"}, {"RandomC No", "40000"}})), kOverflow);
}

TEST_F(OldStoredWave, RawSamplesAndMarks) {
  // Three bytes for four samples of two bytes, low byte first: 01 02 gives 0x0201, the lone 03 is
  // filled up with a blank (0x20) to 0x2003, and the rest stay 0.
  SoundSourceType s = Read(Wav({{"RawWavInf", "16,1,44100,4"}, {"RawWavL", "\x01\x02\x03"}}));
  EXPECT_EQ(s.WavSample.Left, (SampleArray{0, 0x0201, 0x2003, 0, 0}));
  // Even an 8-bit wave is stored with two bytes a sample: FF FF is -1. The bytes beyond Length are
  // ignored. The string needs its explicit length because of the zero byte.
  s = Read(Wav({{"RawWavInf", "8,2,11025,1"},
                {"RawWavL", std::string("\xFF\xFF\x05\x00", 4)},
                {"RawWavR", "\x02"}}));
  EXPECT_EQ(s.WavSample.Left, (SampleArray{0, -1}));
  EXPECT_EQ(s.WavSample.Right, (SampleArray{0, 0x2002}));
  EXPECT_EQ(s.WavSample.Bits, 8);

  s = Read(Wav({{"RawWavMrk", std::string("\x10\x00\x00\x00\x01\x20\x00\x00\x00\x03", 10)}}));
  ASSERT_EQ(s.WavMarks.Upper(), 2);
  EXPECT_EQ(s.WavMarks[1], (WavMarkType{.Position = 16, .MarkKind = 1}));
  EXPECT_EQ(s.WavMarks[2], (WavMarkType{.Position = 32, .MarkKind = 3}));
  // The second mark has only the bytes 20 00 00. Blanks fill the top byte of its position and its
  // kind, which gives 0x20000020.
  s = Read(Wav({{"RawWavMrk", std::string("\x10\x00\x00\x00\x01\x20\x00\x00", 8)}}));
  ASSERT_EQ(s.WavMarks.Upper(), 2);
  EXPECT_EQ(s.WavMarks[2], (WavMarkType{.Position = 0x20000020, .MarkKind = ' '}));
  // One byte beyond a whole mark is an error, unlike the three bytes above.
  EXPECT_EQ(Failure(Wav({{"RawWavMrk", "123456"}})), kSubscript);

  EXPECT_EQ(Failure(Wav({{"RawWavInf", "16,2,44100,100000000"}})), kOutOfMemory);
  // The sixth and seventh numbers are the byte counts of the left and right compressed streams. A
  // huge one gives OutOfMemory, a negative one the subscript error.
  EXPECT_EQ(Failure(Wav({{"RawWavInf", "16,1,44100,10,0.3,2000000000"}})), kOutOfMemory);
  EXPECT_EQ(Failure(Wav({{"RawWavInf", "16,2,44100,10,0.3,5,-1"}})), kSubscript);
}

TEST_F(OldStoredWave, ACompressedStereoWaveShowsItsExpansion) {
  SampleArray left(300);
  SampleArray right(300);
  for (int i = 1; i <= 300; ++i) {
    left[i] = static_cast<Sample>(std::lround(9000 * std::sin(i / 7.0)));
    // A ramp up to 15000, unlike the sine on the left, so swapped channels would show.
    right[i] = static_cast<Sample>(i * 50);
  }
  const EncodedChannel l = EncodeOldChannel(left, 300, 16);
  const EncodedChannel r = EncodeOldChannel(right, 300, 16);
  auto text = [](const ByteStream& stream) {
    // Streams count from 1, so the text starts one element in and holds Upper() bytes, zero bytes
    // included.
    return std::string(reinterpret_cast<const char*>(stream.data() + 1),
                       static_cast<std::size_t>(stream.Upper()));
  };
  const Keys keys = Wav({{"RawWavInf", "16,2,44100,300,0.5," + std::to_string(l.Stream.Upper()) +
                                           "," + std::to_string(r.Stream.Upper())},
                         {"CmpWavL", text(l.Stream)},
                         {"CmpWavR", text(r.Stream)}});
  Open(keys);
  store_->SetStatus(" Loading Instrument Def. 1/1");
  // Cleared after SetStatus, so the list holds only what the read itself reports: the status with
  // the note added, once for both channels, and then the old status again.
  progress_.Calls.clear();
  SoundSourceType s;
  // Set beforehand so that the false at the end proves the read resets it.
  s.WavSample.StreamsValid = true;
  store_->MusDb_ReadSoundSource(s, 1, 1);
  EXPECT_EQ(progress_.Calls,
            (std::vector<std::string>{"status:  Loading Instrument Def. 1/1 [Decompressing Wave 1]",
                                      "status:  Loading Instrument Def. 1/1"}));
  EXPECT_EQ(s.WavSample.Left, l.Decoded);
  EXPECT_EQ(s.WavSample.Right, r.Decoded);
  EXPECT_EQ(s.WavSample.ParamA, 5);
  EXPECT_FALSE(s.WavSample.StreamsValid);
}

}  // namespace
