// Fixed positions of the instrument list layout shared by its writer and reader.
//
// Field names by list position (B the base of a sound source, K of its kind block; the names
// on the left are the list's own positional names):
//   L1 version (Single 2.1 or 2.0)  L2 SoundSourceCount  L3 InstrumentColor
//   L4 InstrumentStamp  L5 InstrumentVolume (2.1 only)  then Name
//   B+1 Level -> Duration            B+2 AuxSingle -> StartTime   B+3 AuxByte -> Active
//   B+4 VolumePercent -> Volume      B+5 AuxFlag -> MultiplyPercent
//   B+6,7 Timing(0,1) -> FrequencyRange(0,1)   B+8 Kind -> GeneratorKind
//   B+9 ChangeStamp  B+10..60 PitchCurve  B+62..112 VolumeCurve
//   Graph:  GraphEntries -> GraphShapes, GraphCount -> GraphShapeTop,
//           GraphWidth -> GraphPointTop, GraphMulti -> GraphMorph;
//           entry Position -> TimePoint, EntryFlag -> SameAsFirst, Levels -> Heights
//   Sine:   Sines -> SineShapes, SineCount -> SineShapeCount, SineMulti -> SineMorph;
//           point list ParamA -> TimePoint, ParamB -> ShapeWeight, PointCount -> PointTop;
//           point First, Second, Third -> X, Angle, Height
//   Wav:    WavFlag -> WavLoop, WavMarks -> WavStretch, WavMarkCount -> WavStretchTop,
//           WavWave -> WavSample, WavPairs -> WavMarks, PairPos -> Position,
//           PairFlag -> MarkKind
//   Synth:  Voices -> SynthParts, VoiceCount -> SynthPartCount, SynthByteA -> SynthMode,
//           SynthByteB -> SynthIntro, SynthMulti -> SynthMorph;
//           VoiceLong0 -> TimePoint, ListA -> MainShapes, PointsA1 -> MainAmpCurve,
//           PointsA2 -> MainPeriodCurve, VoiceLong1 -> MainLevel, ListACount -> MainShapeCount,
//           VoiceByte0 -> MainCycle, VoiceLong2 -> InnerStartPercent,
//           VoiceLong3 -> InnerEndPercent, ListB -> InnerShapes, PointsB1 -> InnerAmpCurve,
//           PointsB2 -> InnerLengthCurve, VoiceLong4 -> InnerLevel, ListBCount -> InnerCount,
//           VoiceByte1 -> InnerCycle
//   Mouth:  MouthLongA, MouthSingleA, MouthLongB, MouthSingleB -> MouthValue1..4;
//           Points0, Points1, Points2 -> SegmentShape, SegmentAmpCurve, SegmentLengthCurve;
//           PartLong0..3 -> PartLevel, SegmentCount, StartPercent, EndPercent
//   Noise:  NoiseByte -> NoiseKind, NoiseA, NoiseB, NoiseC -> NoiseWidth, NoiseLayers,
//           NoiseDensity
//   Wow:    Freq(0), Freq(1) -> MinFreq, MaxFreq
#pragma once

#include <cstdint>

#include "instrument_codec/instrument_type.h"

namespace instrument_codec {

// L1 of a list: the Single 2.1 or 2.0, bit for bit.
constexpr int32_t kListVersion21 = 0x40066666;
constexpr int32_t kListVersion20 = 0x40000000;

// A sound source's fixed part: its kind block starts at B + kSourceFixedLongs.
constexpr int64_t kSourceFixedLongs = 114;
constexpr int64_t kPitchCurveAt = 10;
constexpr int64_t kVolumeCurveAt = 62;
// The least a sound source takes: the fixed part and the five effect counts.
constexpr int64_t kSourceLeastLongs = kSourceFixedLongs + 5;

// A sound source's kind block from K = k on, read or written by the coder's routine of the
// source's kind; returns where the block ends (k itself for a kind without one).
template <class Coder>
int64_t KindBlock(Coder& coder, int64_t k, SoundSourceType& src) {
  switch (src.GeneratorKind) {
    case GeneratorKind_Graph:
      return coder.Graph(k, src);
    case GeneratorKind_Sine:
      return coder.Sine(k, src);
    case GeneratorKind_Wav:
      return coder.Wav(k, src);
    case GeneratorKind_Synth:
      return coder.Synth(k, src);
    case GeneratorKind_Mouth:
      return coder.Mouth(k, src);
    case GeneratorKind_Noise:
      return coder.Noise(k, src);
    default:
      return k;
  }
}

}  // namespace instrument_codec
