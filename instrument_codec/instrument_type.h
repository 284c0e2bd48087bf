// The instrument records: an instrument, its sound sources and their curves, shapes, parts and
// effects, as the instrument decoder and the instrument-making component hold them.
//
// Arrays counted from 1 keep an empty element 0 beside their count; arrays counted from 0 run
// 0..their top field. A record owns its arrays: copying it copies everything.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "instrument_codec/instrument_wave.h"
#include "platform/numbered_array.h"
#include "wave_core/effect_set.h"

namespace instrument_codec {

using namespace platform;
using namespace wavecore;

// Curves along a source have one point per time point 0..200, spread evenly over Duration.
constexpr int kTimePointTop = 200;
using SourceCurve = std::array<uint8_t, kTimePointTop + 1>;

struct PointType {
  float X = 0;       // column 0..100 across one cycle
  float Angle = 0;   // phase in radians
  float Height = 0;  // percent

  bool operator==(const PointType&) const = default;
};

struct CurveType {
  NumberedArray<PointType> Points = NumberedArray<PointType>(0);  // 0..PointTop
  int32_t PointTop = 0;
  int32_t TimePoint = 0;    // a sine shape: the time point 1..200 at which it sounds pure
  int32_t ShapeWeight = 0;  // a sine shape: its loudness weight

  bool operator==(const CurveType&) const = default;
};

struct GraphShapeType {
  int16_t TimePoint = 0;    // time point 1..200 at which the shape sounds pure
  uint8_t SameAsFirst = 0;  // 1: use shape 0's heights
  // 0..GraphPointTop, 1.. used; a value v stands for the amplitude (100 - v) / 99.
  NumberedArray<uint8_t> Heights = NumberedArray<uint8_t>(0);

  bool operator==(const GraphShapeType&) const = default;
};

struct WavMarkType {
  int32_t Position = 0;  // a sample of WavSample
  uint8_t MarkKind = 0;  // 1 keep the period's length, 3 one copy per period; not stored

  bool operator==(const WavMarkType&) const = default;
};

struct SynthPartType {
  int32_t TimePoint = 0;                                              // 0..200
  NumberedArray<CurveType> MainShapes = NumberedArray<CurveType>(0);  // 1..MainShapeCount
  CurveType MainAmpCurve;
  CurveType MainPeriodCurve;
  int32_t MainLevel = 0;  // percent
  int32_t MainShapeCount = 0;
  uint8_t MainCycle = 0;
  int32_t InnerStartPercent = 0;
  int32_t InnerEndPercent = 0;
  NumberedArray<CurveType> InnerShapes = NumberedArray<CurveType>(0);  // 1..InnerCount
  CurveType InnerAmpCurve;
  CurveType InnerLengthCurve;
  int32_t InnerLevel = 0;  // percent
  int32_t InnerCount = 0;
  uint8_t InnerCycle = 0;

  bool operator==(const SynthPartType&) const = default;
};

struct MouthPartType {
  CurveType SegmentShape;
  CurveType SegmentAmpCurve;
  CurveType SegmentLengthCurve;
  int32_t PartLevel = 0;  // percent
  int32_t SegmentCount = 0;
  int32_t StartPercent = 0;
  int32_t EndPercent = 0;

  bool operator==(const MouthPartType&) const = default;
};

// The instrument form of the wave-on-wave effect: the composer's record of the same kind also
// carries a drawn graph; this one has only its two frequency limits.
struct InstrumentWowEffectType {
  int16_t Active = 0;
  int32_t OrderNo = 0;
  int32_t Folded = 0;  // editor state; not stored
  int32_t UsePercent = 0;
  int32_t FreqStyle = 0;
  int32_t AmpStyle = 0;
  int32_t MinFreq = 0;
  int32_t MaxFreq = 0;

  bool operator==(const InstrumentWowEffectType&) const = default;
};

enum GeneratorKindCode : uint8_t {
  GeneratorKind_Graph = 0,
  GeneratorKind_Sine = 1,
  GeneratorKind_Wav = 2,
  GeneratorKind_Synth = 3,
  GeneratorKind_Mouth = 4,
  GeneratorKind_Noise = 5,
};

// Only the fields of the source's own GeneratorKind mean anything.
struct SoundSourceType {
  float Duration = 0;                       // seconds of sound
  float StartTime = 0;                      // seconds from the instrument's start
  uint8_t Active = 0;                       // 1: made and added
  int16_t Volume = 0;                       // percent; below 1 counts as 100
  SourceCurve PitchCurve{};                 // index 0..200 into the frequency scale
  std::array<int32_t, 2> FrequencyRange{};  // lowest and highest of that scale, Hz
  SourceCurve VolumeCurve{};                // level percent
  int32_t ChangeStamp = 0;                  // -1: not stamped
  uint8_t MultiplyPercent = 0;              // share multiplied into the mix, 0..100

  // The five effect lists, each 1..count.
  NumberedArray<VolPanEffectType> VolPans = NumberedArray<VolPanEffectType>(0);
  int32_t VolPanCount = 0;
  NumberedArray<EqualizerEffectType> Equalizers = NumberedArray<EqualizerEffectType>(0);
  int32_t EqualizerCount = 0;
  NumberedArray<EchoEffectType> Echos = NumberedArray<EchoEffectType>(0);
  int32_t EchoCount = 0;
  NumberedArray<InstrumentWowEffectType> Wows = NumberedArray<InstrumentWowEffectType>(0);
  int32_t WowCount = 0;
  NumberedArray<ReverseEffectType> Reverses = NumberedArray<ReverseEffectType>(0);
  int32_t ReverseCount = 0;

  uint8_t GeneratorKind = GeneratorKind_Graph;

  // Graph
  NumberedArray<GraphShapeType> GraphShapes = NumberedArray<GraphShapeType>(0);  // 0..top
  uint8_t GraphShapeTop = 0;
  int16_t GraphPointTop = 0;  // top of every shape's Heights
  uint8_t GraphMorph = 0;     // 1: all shapes take part
  int32_t GraphValue1 = 0;    // not stored

  // Sine
  NumberedArray<CurveType> SineShapes = NumberedArray<CurveType>(0);  // 1..SineShapeCount
  int32_t SineShapeCount = 0;
  int32_t SineValue1 = 0;  // not stored
  uint8_t SineMorph = 0;   // 1: all shapes take part

  // Wav
  std::string WavFileName;  // not stored
  std::array<int32_t, 2> WavRange{};
  int32_t WavLoop = 0;  // 1: repeat to fill Duration
  int32_t WavMode = 0;  // 1 cut or repeat, 2 period-mark replay, 3 replay by curves
  NumberedArray<int16_t> WavStretch = NumberedArray<int16_t>(0);  // 0..WavStretchTop
  int16_t WavStretchTop = 0;
  InstrumentWaveType WavSample;
  NumberedArray<WavMarkType> WavMarks = NumberedArray<WavMarkType>(0);  // 0..n

  // Synth
  NumberedArray<SynthPartType> SynthParts = NumberedArray<SynthPartType>(0);  // 1..count
  int32_t SynthPartCount = 0;
  uint8_t SynthMode = 0;   // 0 cross-faded pattern, 1 hard-switched pattern, 2 sequence
  uint8_t SynthIntro = 0;  // 1: the first cycle comes from the intro part
  uint8_t SynthMorph = 0;  // 1: all parts take part

  // Mouth
  int32_t MouthValue1 = 0;
  float MouthValue2 = 0;
  int32_t MouthValue3 = 0;
  float MouthValue4 = 0;
  NumberedArray<MouthPartType> MouthParts = NumberedArray<MouthPartType>(0);  // 1..count
  int32_t MouthPartCount = 0;
  NumberedArray<InstrumentWaveType> MouthWaves =
      NumberedArray<InstrumentWaveType>(2);  // start, end

  // Noise
  uint8_t NoiseKind = 0;  // 1..5
  int32_t NoiseWidth = 0;
  int32_t NoiseLayers = 0;
  int32_t NoiseDensity = 0;

  bool operator==(const SoundSourceType&) const = default;
};

struct InstrumentType {
  NumberedArray<SoundSourceType> SoundSources = NumberedArray<SoundSourceType>(0);
  int16_t SoundSourceCount = 0;
  std::string Name;
  int16_t InstrumentMark = 0;    // not stored
  double InstrumentLength = 0;   // seconds; not stored
  int32_t InstrumentColor = 0;   // RGB; stored, not used in making
  int32_t InstrumentVolume = 0;  // percent applied to the mixed instrument
  int32_t InstrumentStamp = 0;   // -1: not stamped

  bool operator==(const InstrumentType&) const = default;
};

// The program-wide instrument through which every list conversion passes an instrument.
extern InstrumentType WorkInstrument;

}  // namespace instrument_codec
