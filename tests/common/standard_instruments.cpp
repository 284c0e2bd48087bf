// Building the standard instrument set.
#include "tests/common/standard_instruments.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

namespace {

NumberedArray<uint8_t> Heights(std::initializer_list<uint8_t> points) {
  NumberedArray<uint8_t> heights(static_cast<int64_t>(points.size()));
  int64_t i = 1;
  for (uint8_t v : points) heights[i++] = v;
  return heights;
}

CurveType Curve(std::initializer_list<PointType> points, int32_t time_point, int32_t weight) {
  CurveType curve;
  curve.PointTop = static_cast<int32_t>(points.size()) - 1;
  curve.Points.Redim(curve.PointTop);
  int64_t i = 0;
  for (const PointType& p : points) curve.Points[i++] = p;
  curve.TimePoint = time_point;
  curve.ShapeWeight = weight;
  return curve;
}

// One sine cycle as a point curve: column, phase, height.
CurveType SineCurve(int32_t time_point = 1, int32_t weight = 1) {
  constexpr float kPi = std::numbers::pi_v<float>;
  return Curve({{.X = 0, .Angle = 0, .Height = 0},
                {.X = 25, .Angle = kPi / 2, .Height = 100},
                {.X = 50, .Angle = kPi, .Height = 0},
                {.X = 75, .Angle = 3 * kPi / 2, .Height = -100},
                {.X = 100, .Angle = 2 * kPi, .Height = 0}},
               time_point, weight);
}

// The fields every source shares: active, full volume, flat curves.
SoundSourceType BaseSource(uint8_t kind, float start, float duration, uint8_t pitch) {
  SoundSourceType s;
  s.Duration = duration;
  s.StartTime = start;
  s.Active = 1;
  s.Volume = 100;
  s.PitchCurve.fill(pitch);
  s.FrequencyRange = {60, 7500};
  s.VolumeCurve.fill(100);
  s.GeneratorKind = kind;
  return s;
}

SoundSourceType GraphSource(float start, float duration, uint8_t pitch) {
  SoundSourceType s = BaseSource(GeneratorKind_Graph, start, duration, pitch);
  s.GraphShapeTop = 1;
  s.GraphPointTop = 4;
  s.GraphShapes.Redim(1);
  for (int i = 0; i <= 1; ++i) {
    s.GraphShapes[i].TimePoint = 1;
    s.GraphShapes[i].Heights = Heights({100, 1, 100, 199});
  }
  return s;
}

SoundSourceType GraphMorphSource() {
  SoundSourceType s = BaseSource(GeneratorKind_Graph, 0, 1, 83);
  s.GraphMorph = 1;
  s.GraphShapeTop = 2;
  s.GraphPointTop = 4;
  s.GraphShapes.Redim(2);
  s.GraphShapes[0].Heights = Heights({100, 1, 100, 199});
  s.GraphShapes[1] = GraphShapeType{.TimePoint = 50, .Heights = Heights({100, 1, 100, 199})};
  s.GraphShapes[2] = GraphShapeType{.TimePoint = 150, .Heights = Heights({1, 1, 199, 199})};
  return s;
}

SoundSourceType VolPanSource() {
  SoundSourceType s = GraphSource(0, 0.5f, 83);
  s.VolPanCount = 1;
  s.VolPans.Redim(1);
  s.VolPans[1] = VolPanEffectType{.Active = 1, .OrderNo = 1, .ColumnCount = 3};
  s.VolPans[1].Columns.Redim(3);
  s.VolPans[1].Columns[1] = VolPanColumnType{.Position = 0, .Volume = -50, .Pan = -10};
  s.VolPans[1].Columns[2] = VolPanColumnType{.Position = 50, .Volume = 0, .Pan = 0};
  s.VolPans[1].Columns[3] = VolPanColumnType{.Position = 100, .Volume = 30, .Pan = 10};
  return s;
}

SoundSourceType SineSource() {
  SoundSourceType s = BaseSource(GeneratorKind_Sine, 0, 0.5f, 90);
  s.SineShapeCount = 2;
  s.SineMorph = 1;
  s.SineShapes.Redim(2);
  s.SineShapes[1] = SineCurve(1, 1);
  s.SineShapes[2] = Curve({{.X = 0, .Angle = 0, .Height = 0},
                           {.X = 45, .Angle = std::numbers::pi_v<float> / 2, .Height = 100},
                           {.X = 55, .Angle = 3 * std::numbers::pi_v<float> / 2, .Height = -100},
                           {.X = 100, .Angle = 2 * std::numbers::pi_v<float>, .Height = 0}},
                          200, 2);
  return s;
}

SoundSourceType WavSource() {
  SoundSourceType s = BaseSource(GeneratorKind_Wav, 0, 0.5f, 100);
  s.WavSample = StandardSineWave(1, 2205, 50);
  s.WavRange = {1, 2205};
  s.WavLoop = 1;
  s.WavMode = 1;
  s.WavStretchTop = 0;
  s.WavMarks.Redim(2);
  s.WavMarks[1].Position = 1;
  s.WavMarks[2].Position = 51;
  return s;
}

SoundSourceType SynthSource() {
  SoundSourceType s = BaseSource(GeneratorKind_Synth, 0, 0.5f, 70);
  s.SynthPartCount = 1;
  s.SynthParts.Redim(1);
  SynthPartType& part = s.SynthParts[1];
  part.TimePoint = 1;
  part.MainShapeCount = 1;
  part.MainShapes.Redim(1);
  part.MainShapes[1] = SineCurve(0, 0);
  part.MainAmpCurve = Curve({{.X = 0, .Height = 100}, {.X = 100, .Height = 100}}, 0, 0);
  part.MainPeriodCurve = Curve({{.X = 0, .Height = 50}, {.X = 100, .Height = 50}}, 0, 0);
  part.MainLevel = 60;
  part.InnerStartPercent = 10;
  part.InnerEndPercent = 90;
  part.InnerCount = 1;
  part.InnerShapes.Redim(1);
  part.InnerShapes[1] = SineCurve(0, 0);
  part.InnerAmpCurve = part.MainAmpCurve;
  part.InnerLengthCurve = part.MainPeriodCurve;
  part.InnerLevel = 40;
  return s;
}

SoundSourceType MouthSource() {
  SoundSourceType s = BaseSource(GeneratorKind_Mouth, 0, 0.5f, 80);
  s.MouthValue1 = 1;
  s.MouthValue2 = 0.5f;
  s.MouthValue3 = 2;
  s.MouthValue4 = 0.25f;
  s.MouthPartCount = 1;
  s.MouthParts.Redim(1);
  s.MouthParts[1] = MouthPartType{.SegmentShape = SineCurve(0, 0),
                                  .SegmentAmpCurve = Curve({{.X = 0, .Height = 100}}, 0, 0),
                                  .SegmentLengthCurve = Curve({{.X = 0, .Height = 50}}, 0, 0),
                                  .PartLevel = 80,
                                  .SegmentCount = 4,
                                  .StartPercent = 0,
                                  .EndPercent = 100};
  s.MouthWaves[1] = StandardSineWave(1, 441, 40);
  s.MouthWaves[2] = StandardSineWave(1, 441, 60);
  return s;
}

SoundSourceType NoiseSource() {
  SoundSourceType s = BaseSource(GeneratorKind_Noise, 0, 0.5f, 100);
  s.NoiseKind = 1;
  s.NoiseWidth = 10;
  s.NoiseLayers = 4;
  s.NoiseDensity = 100;
  return s;
}

SoundSourceType KindSixSource() {
  SoundSourceType s = GraphSource(0, 0.5f, 83);
  s.GeneratorKind = 6;
  return s;
}

SoundSourceType Inactive(SoundSourceType s) {
  s.Active = 0;
  return s;
}

using SourceList = std::vector<SoundSourceType>;

const std::vector<std::pair<std::string, std::function<SourceList()>>>& Table() {
  static const std::vector<std::pair<std::string, std::function<SourceList()>>> table = {
      {"graph", [] { return SourceList{GraphSource(0, 0.5f, 83)}; }},
      {"graph-morph", [] { return SourceList{GraphMorphSource()}; }},
      {"volpan", [] { return SourceList{VolPanSource()}; }},
      {"two-sources",
       [] {
         return SourceList{GraphSource(0, 0.5f, 83), GraphSource(0.25f, 0.5f, 111)};
       }},
      {"all-inactive",
       [] {
         return SourceList{Inactive(GraphSource(0, 0.5f, 83)),
                           Inactive(GraphSource(0.25f, 10, 83))};
       }},
      {"kind-6", [] { return SourceList{KindSixSource()}; }},
      {"sine", [] { return SourceList{SineSource()}; }},
      {"wav", [] { return SourceList{WavSource()}; }},
      {"synth", [] { return SourceList{SynthSource()}; }},
      {"mouth", [] { return SourceList{MouthSource()}; }},
      {"noise", [] { return SourceList{NoiseSource()}; }},
  };
  return table;
}

}  // namespace

InstrumentWaveType StandardSineWave(int32_t channels, int32_t length, double period) {
  InstrumentWaveType w;
  w.Bits = 16;
  w.Channels = channels;
  w.SampleRate = 22050;
  w.Length = length;
  w.Left.Redim(length);
  w.Right.Redim(channels == 2 ? length : 0);
  for (int32_t i = 1; i <= length; ++i) {
    const double v = std::sin(2 * std::numbers::pi * i / period) * 12000;
    w.Left[i] = static_cast<int16_t>(std::lround(v));
    if (channels == 2) w.Right[i] = static_cast<int16_t>(std::lround(v / 2));
  }
  return w;
}

std::vector<std::string> StandardInstrumentNames() {
  std::vector<std::string> names;
  for (const auto& [name, sources] : Table()) names.push_back(name);
  return names;
}

InstrumentType StandardInstrument(const std::string& name) {
  for (const auto& [entry, sources] : Table()) {
    if (entry != name) continue;
    InstrumentType inst;
    inst.Name = name;
    inst.InstrumentColor = 0x00336699;
    inst.InstrumentVolume = 100;
    inst.InstrumentStamp = 1;
    const SourceList list = sources();
    inst.SoundSourceCount = static_cast<int16_t>(list.size());
    inst.SoundSources.Redim(inst.SoundSourceCount);
    double length = 0;
    for (int16_t i = 1; i <= inst.SoundSourceCount; ++i) {
      inst.SoundSources[i] = list[static_cast<std::size_t>(i - 1)];
      inst.SoundSources[i].ChangeStamp = i;
      const SoundSourceType& s = inst.SoundSources[i];
      if (s.Active == 1) length = std::max(length, double{s.StartTime} + double{s.Duration});
    }
    inst.InstrumentLength = length;
    return inst;
  }
  throw std::invalid_argument("no standard instrument named " + name);
}
