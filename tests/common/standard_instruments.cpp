// The standard test instruments.
#include "tests/common/standard_instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "platform/app_error.h"

using namespace platform;

namespace {

// Builds instruments from field values alone, through a table from name to builder that runs at
// each request. Sources grow out of one another: GraphSource is the root, ShapedSineSource alters
// it, NoiseSource alters that, and the synth and mouth sources start from NoiseSource(0), so a
// changed base field reaches all of them unless they set it again. Shape, part and effect lists
// are numbered from 1, so lists written in braces begin with a filler element 0, and each count
// field must be kept in step with its list.
GraphShapeType Shape(const std::vector<uint8_t>& heights, int16_t time_point) {
  GraphShapeType shape;
  shape.TimePoint = time_point;
  shape.Heights = NumberedArray<uint8_t>(static_cast<int64_t>(heights.size()));
  for (std::size_t d = 0; d < heights.size(); ++d) shape.Heights[d + 1] = heights[d];
  return shape;
}

InstrumentType Instrument(const std::string& name, const std::vector<SoundSourceType>& sources) {
  InstrumentType instrument;
  instrument.Name = name;
  instrument.InstrumentVolume = 100;
  instrument.InstrumentStamp = -1;
  instrument.SoundSourceCount = static_cast<int16_t>(sources.size());
  instrument.SoundSources = NumberedArray<SoundSourceType>(static_cast<int64_t>(sources.size()));
  // Inactive sources do not lengthen the instrument. For two-sources the ends are 0 + 0.5 and 0.25
  // + 0.5, so the length is 0.75; with no active source it stays 0.
  double length = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const SoundSourceType& s = instrument.SoundSources[i + 1] = sources[i];
    if (s.Active == 1) length = std::max(length, double{s.StartTime} + double{s.Duration});
  }
  instrument.InstrumentLength = length;
  return instrument;
}

SoundSourceType MorphSource() {
  SoundSourceType source = GraphSource();
  source.GraphMorph = 1;
  source.GraphShapeTop = 2;
  // The first shape must survive the resize, because only its time point is set again below; its
  // heights still come from GraphSource.
  source.GraphShapes.RedimPreserve(2);
  source.GraphShapes[1].TimePoint = 50;
  source.GraphShapes[2] = Shape({1, 1, 199, 199}, 150);
  return source;
}

SoundSourceType EnvelopeSource() {
  SoundSourceType source = GraphSource();
  VolPanEffectType envelope;
  envelope.Active = 1;
  envelope.OrderNo = 1;
  envelope.ColumnCount = 4;
  // The empty first column fills element 0, so ColumnCount 4 counts the four columns after it.
  // VolPans below is laid out the same way, with the envelope at element 1.
  envelope.Columns = {VolPanColumnType{},
                      {.Position = 1, .Volume = -20},
                      {.Position = 20, .Volume = 20},
                      {.Position = 60, .Volume = 20},
                      {.Position = 100, .Volume = -40}};
  source.VolPans = {VolPanEffectType{}, envelope};
  source.VolPanCount = 1;
  return source;
}

// A GraphSource carrying one effect element at chain position 1.
SoundSourceType WithEffect(const std::function<void(SoundSourceType&)>& add) {
  SoundSourceType source = GraphSource();
  add(source);
  return source;
}

SoundSourceType FlatEqualizer() {
  return WithEffect([](SoundSourceType& s) {
    EqualizerEffectType e;
    e.Active = 1;
    e.OrderNo = 1;
    e.BandCount = 8;
    // No level is assigned after this, so the flat response rests on a new array holding zeros.
    e.Levels = NumberedArray<int32_t>(8);
    s.Equalizers = {EqualizerEffectType{}, e};
    s.EqualizerCount = 1;
  });
}

SoundSourceType ExampleEcho() {
  return WithEffect([](SoundSourceType& s) {
    EchoEffectType e;
    e.Active = 1;
    e.OrderNo = 1;
    e.EntryCount = 1;
    e.Entries = {EchoEntryType{},
                 {.FirstDelay = 0.1f,
                  .NextDelay = 0.05f,
                  .Nos = 8,
                  .VolPercent = 80,
                  .VaryPercent = 10,
                  .HiFiVolPercent = 90}};
    s.Echos = {EchoEffectType{}, e};
    s.EchoCount = 1;
  });
}

SoundSourceType HalfReversed() {
  return WithEffect([](SoundSourceType& s) {
    ReverseEffectType e;
    e.Active = 1;
    e.OrderNo = 1;
    e.Range = {0, 50};
    s.Reverses = {ReverseEffectType{}, e};
    s.ReverseCount = 1;
  });
}

SoundSourceType Wow441() {
  return WithEffect([](SoundSourceType& s) {
    InstrumentWowEffectType e;
    e.Active = 1;
    e.OrderNo = 1;
    e.UsePercent = 100;
    e.FreqStyle = 1;
    e.AmpStyle = 1;
    // Equal limits leave the frequency no room to vary, so it stays at 441 Hz along the whole
    // source.
    e.MinFreq = 441;
    e.MaxFreq = 441;
    s.Wows = {InstrumentWowEffectType{}, e};
    s.WowCount = 1;
  });
}

// Serves three table names: (0, 1) gives two-sources, (100, 1) multiply and (0, 0) all-inactive.
// The percentage goes to the second source only, the active flag to both. The first source covers
// 0 to 0.5 s and the second 0.25 to 0.75 s, so they overlap for a quarter of a second.
InstrumentType TwoSources(const std::string& name, uint8_t multiply_percent, uint8_t active) {
  SoundSourceType first = GraphSource();
  first.Active = active;
  SoundSourceType second = GraphSource();
  second.StartTime = 0.25f;
  second.PitchCurve.fill(60);
  second.MultiplyPercent = multiply_percent;
  second.Active = active;
  return Instrument(name, {first, second});
}

// A sine shape: points at columns 0, peak, 50, trough and 100 with angles a quarter turn apart.
CurveType SineShape(float peak_column, float trough_column, int32_t time_point) {
  constexpr float kQuarter = 1.5707963f;
  CurveType shape;
  // A curve's points count from 0, unlike the shape lists: element 0 is a real point, and PointTop
  // 4 is the last index of five. The angles run from 0 to a full turn in radians whatever the
  // columns are, so moving the peak or trough bends the sine in time without changing its heights.
  // Columns stay in ascending order only while the peak lies between 0 and 50 and the trough
  // between 50 and 100.
  shape.PointTop = 4;
  shape.Points = {PointType{.X = 0, .Angle = 0, .Height = 0},
                  {.X = peak_column, .Angle = kQuarter, .Height = 100},
                  {.X = 50, .Angle = 2 * kQuarter, .Height = 0},
                  {.X = trough_column, .Angle = 3 * kQuarter, .Height = -100},
                  {.X = 100, .Angle = 4 * kQuarter, .Height = 0}};
  shape.TimePoint = time_point;
  shape.ShapeWeight = 1;
  return shape;
}

SoundSourceType TwoSineShapes() {
  SoundSourceType source = ShapedSineSource();
  source.SineMorph = 1;
  source.SineShapeCount = 2;
  source.SineShapes = {CurveType{}, SineShape(25, 75, 50), SineShape(10, 90, 150)};
  return source;
}

// The synth's standard parts: sine main shapes at full weights; the pattern's second part has an
// inner layer of two segments over the cycle's second half.
SoundSourceType SynthPattern() {
  SynthPartType second = SynthPart(150, 80);
  // SynthPart sets up the inner curves but no inner shapes, so the span, count, shapes and level
  // are all given here. InnerCount 2 matches the two shapes after the filler.
  second.InnerStartPercent = 50;
  second.InnerEndPercent = 100;
  second.InnerCount = 2;
  second.InnerShapes = {CurveType{}, SineShape(25, 75, 0), SineShape(25, 75, 0)};
  second.InnerLevel = 30;
  return SynthSource(0, {SynthPart(50, 100), second});
}

SoundSourceType SynthSequence() {
  SoundSourceType source = SynthSource(2, {SynthPart(0, 100), SynthPart(0, 80), SynthPart(0, 60)});
  source.SynthIntro = 1;
  return source;
}

SoundSourceType NoiseTone() {
  SoundSourceType source = NoiseSource(2);
  source.NoiseWidth = 0;
  source.NoiseLayers = 1;
  return source;
}

// A GraphSource's common fields under another generator kind, with no shapes: the sources that
// every field of one kind is set on, for the files' round trips.
SoundSourceType Bare(uint8_t kind) {
  SoundSourceType source = GraphSource();
  source.GeneratorKind = kind;
  // Both tops and the array go to 0 together, so that no top refers to a shape that is gone.
  source.GraphPointTop = 0;
  source.GraphShapeTop = 0;
  source.GraphShapes = NumberedArray<GraphShapeType>(0);
  return source;
}

SoundSourceType WavSource() {
  SoundSourceType source = Bare(GeneratorKind_Wav);
  source.WavSample = StandardSineWave(1, 2205, 50);
  // The range covers the whole sample, which lasts 2205 / 22050 = 0.1 s at its own rate. The
  // Duration of 0.5 s comes from GraphSource and is longer, hence the loop.
  source.WavRange = {1, 2205};
  source.WavLoop = 1;
  source.WavMode = 1;
  source.WavMarks.Redim(2);
  // The marks lie 50 samples apart and so enclose exactly one period of the sine.
  source.WavMarks[1].Position = 1;
  source.WavMarks[2].Position = 51;
  return source;
}

// A wav source over a stored sine of `period` samples at 22050 per second, played in `mode` for
// `duration` seconds; its range is the whole sample unless the caller cuts it.
SoundSourceType StoredSine(int32_t channels, double period, int32_t mode, float duration) {
  SoundSourceType source = Bare(GeneratorKind_Wav);
  source.WavSample = StandardSineWave(channels, 2205, period);
  source.WavRange = {1, 2205};
  // Looping is not switched on here; callers whose duration exceeds the sample's 0.1 s, such as
  // WavPeriods, set WavLoop themselves.
  source.WavMode = mode;
  source.Duration = duration;
  return source;
}

SoundSourceType WavCut() {
  SoundSourceType source = StoredSine(2, 50, 1, 101.0f / 22050);
  // The ends are listed high first. Samples 100 to 200 with both ends counted are 101 samples,
  // which is where the Duration of 101 / 22050 s comes from.
  source.WavRange = {200, 100};
  return source;
}

// Re-synthesised from periods of 50 samples (441 Hz) at the scale's top step, 882 Hz.
SoundSourceType WavPeriods() {
  SoundSourceType source = StoredSine(1, 50, 2, 0.5f);
  source.WavLoop = 1;
  // The sample holds 44 whole periods: the last mark is 1 + 50 * 43 = 2151, and its period ends at
  // 2200, within the 2205 samples. A 45th period would run past the end, so the count has to
  // follow the sample's length and period.
  source.WavMarks.Redim(44);
  for (int32_t m = 1; m <= 44; ++m) source.WavMarks[m].Position = 1 + 50 * (m - 1);
  source.WavStretch = NumberedArray<int16_t>(200);
  source.WavStretchTop = 200;
  source.FrequencyRange = {441, 882};
  source.PitchCurve.fill(200);
  return source;
}

SoundSourceType WavCurves135() {
  SoundSourceType source = StoredSine(1, 50, 3, 0.25f);
  source.WavLoop = 1;
  source.PitchCurve.fill(135);
  return source;
}

SoundSourceType FullSynth() {
  SoundSourceType source = Bare(GeneratorKind_Synth);
  source.SynthPartCount = 1;
  source.SynthParts.Redim(1);
  // The reference points into the array, so the array must have its size before this line and must
  // not be resized while the part is being filled.
  SynthPartType& part = source.SynthParts[1];
  // The old files keep no weight for a part's shapes.
  CurveType sine = SineShape(25, 75, 0);
  sine.ShapeWeight = 0;
  part.TimePoint = 1;
  part.MainShapeCount = 1;
  part.MainShapes = {CurveType{}, sine};
  part.MainAmpCurve = FlatCurve(100);
  part.MainPeriodCurve = FlatCurve(50);
  part.MainLevel = 60;
  part.InnerStartPercent = 10;
  part.InnerEndPercent = 90;
  part.InnerCount = 1;
  // The inner layer copies the main shapes and curves as they stand now, so these lines must
  // follow the main assignments.
  part.InnerShapes = part.MainShapes;
  part.InnerAmpCurve = part.MainAmpCurve;
  part.InnerLengthCurve = part.MainPeriodCurve;
  part.InnerLevel = 40;
  return source;
}

SoundSourceType DenseNoise() {
  // Starts from Bare and sets each noise field itself, so a change to NoiseSource's values does
  // not reach this instrument.
  SoundSourceType source = Bare(GeneratorKind_Noise);
  source.NoiseKind = 1;
  source.NoiseWidth = 10;
  source.NoiseLayers = 4;
  source.NoiseDensity = 100;
  return source;
}

SoundSourceType KindSix() {
  SoundSourceType source = GraphSource();
  // Everything but the kind stays a valid Graph source, so the kind alone sets this instrument
  // apart from graph.
  source.GeneratorKind = 6;
  return source;
}

const std::map<std::string, std::function<InstrumentType(const std::string&)>>& Table() {
  // Made on the first call, so it is ready even when another static object asks for an instrument
  // during start-up. The entries hold functions, not instruments, and each passes its key on, so
  // an instrument carries the name it was found under.
  static const std::map<std::string, std::function<InstrumentType(const std::string&)>> table = {
      {"graph", [](const std::string& n) { return Instrument(n, {GraphSource()}); }},
      {"graph-morph", [](const std::string& n) { return Instrument(n, {MorphSource()}); }},
      {"volpan", [](const std::string& n) { return Instrument(n, {EnvelopeSource()}); }},
      {"two-sources", [](const std::string& n) { return TwoSources(n, 0, 1); }},
      {"multiply", [](const std::string& n) { return TwoSources(n, 100, 1); }},
      {"all-inactive", [](const std::string& n) { return TwoSources(n, 0, 0); }},
      {"eq-flat", [](const std::string& n) { return Instrument(n, {FlatEqualizer()}); }},
      {"echo", [](const std::string& n) { return Instrument(n, {ExampleEcho()}); }},
      {"reverse", [](const std::string& n) { return Instrument(n, {HalfReversed()}); }},
      {"wow-441", [](const std::string& n) { return Instrument(n, {Wow441()}); }},
      {"sine", [](const std::string& n) { return Instrument(n, {ShapedSineSource()}); }},
      {"sine-two", [](const std::string& n) { return Instrument(n, {TwoSineShapes()}); }},
      {"noise1", [](const std::string& n) { return Instrument(n, {NoiseSource(1)}); }},
      {"noise2", [](const std::string& n) { return Instrument(n, {NoiseSource(2)}); }},
      {"noise3", [](const std::string& n) { return Instrument(n, {NoiseSource(3)}); }},
      {"noise4", [](const std::string& n) { return Instrument(n, {NoiseSource(4)}); }},
      {"noise5", [](const std::string& n) { return Instrument(n, {NoiseSource(5)}); }},
      {"noise-tone", [](const std::string& n) { return Instrument(n, {NoiseTone()}); }},
      {"synth-pattern", [](const std::string& n) { return Instrument(n, {SynthPattern()}); }},
      {"synth-seq", [](const std::string& n) { return Instrument(n, {SynthSequence()}); }},
      {"mouth", [](const std::string& n) { return Instrument(n, {MouthSource({MouthPart(4)})}); }},
      {"wav", [](const std::string& n) { return Instrument(n, {WavSource()}); }},
      {"wav-cut", [](const std::string& n) { return Instrument(n, {WavCut()}); }},
      {"wav-22050",
       [](const std::string& n) { return Instrument(n, {StoredSine(1, 25, 1, 0.05f)}); }},
      {"wav-periods", [](const std::string& n) { return Instrument(n, {WavPeriods()}); }},
      {"wav-curves-135", [](const std::string& n) { return Instrument(n, {WavCurves135()}); }},
      {"synth", [](const std::string& n) { return Instrument(n, {FullSynth()}); }},
      {"noise", [](const std::string& n) { return Instrument(n, {DenseNoise()}); }},
      {"kind-6", [](const std::string& n) { return Instrument(n, {KindSix()}); }},
  };
  return table;
}

}  // namespace

SoundSourceType GraphSource() {
  SoundSourceType source;
  source.Duration = 0.5f;
  source.Active = 1;
  source.Volume = 100;
  source.PitchCurve.fill(83);
  source.FrequencyRange = {60, 7500};
  source.VolumeCurve.fill(100);
  source.ChangeStamp = -1;
  source.GeneratorKind = GeneratorKind_Graph;
  source.GraphPointTop = 4;
  source.GraphShapeTop = 1;
  // Element 0 is a level shape at time point 0; the sine-like one is element 1, which
  // GraphShapeTop 1 refers to. Each shape has four heights, matching GraphPointTop.
  source.GraphShapes = {Shape({100, 100, 100, 100}, 0), Shape({100, 1, 100, 199}, 1)};
  return source;
}

SoundSourceType ShapedSineSource() {
  SoundSourceType source = GraphSource();
  source.GeneratorKind = GeneratorKind_Sine;
  source.GraphPointTop = 0;
  source.GraphShapeTop = 0;
  source.GraphShapes = NumberedArray<GraphShapeType>(0);
  source.SineShapeCount = 1;
  source.SineShapes = {CurveType{}, SineShape(25, 75, 1)};
  return source;
}

SoundSourceType NoiseSource(uint8_t kind) {
  SoundSourceType source = ShapedSineSource();
  source.GeneratorKind = GeneratorKind_Noise;
  // The sine shape inherited from ShapedSineSource is taken out again, count and list together.
  // SynthSource and MouthSource rely on this to start without graph or sine shapes, though the
  // noise values set below stay in them.
  source.SineShapeCount = 0;
  source.SineShapes = NumberedArray<CurveType>(0);
  source.NoiseKind = kind;
  source.NoiseWidth = 10;
  source.NoiseLayers = 4;
  source.NoiseDensity = 50;
  return source;
}

CurveType FlatCurve(float height) {
  CurveType curve;
  // Two points suffice, at indexes 0 and 1: equal heights at columns 0 and 100 hold the curve
  // level between them.
  curve.PointTop = 1;
  curve.Points = {PointType{.X = 0, .Angle = 0, .Height = height},
                  {.X = 100, .Angle = 0, .Height = height}};
  return curve;
}

SynthPartType SynthPart(int32_t time_point, int32_t level) {
  SynthPartType part;
  part.TimePoint = time_point;
  part.MainLevel = level;
  part.MainShapeCount = 1;
  part.MainShapes = {CurveType{}, SineShape(25, 75, 0)};
  part.MainCycle = 1;
  part.MainAmpCurve = FlatCurve(100);
  part.MainPeriodCurve = FlatCurve(100);
  part.InnerAmpCurve = FlatCurve(100);
  part.InnerLengthCurve = FlatCurve(100);
  part.InnerCycle = 1;
  return part;
}

SoundSourceType SynthSource(uint8_t mode, const std::vector<SynthPartType>& parts) {
  SoundSourceType source = NoiseSource(0);
  source.GeneratorKind = GeneratorKind_Synth;
  source.SynthMode = mode;
  source.SynthMorph = 1;
  source.SynthPartCount = static_cast<int32_t>(parts.size());
  // Sized from the count just set, so the two agree; an empty parts list gives a count of 0 and no
  // numbered parts.
  source.SynthParts = NumberedArray<SynthPartType>(source.SynthPartCount);
  for (std::size_t p = 0; p < parts.size(); ++p) source.SynthParts[p + 1] = parts[p];
  return source;
}

MouthPartType MouthPart(int32_t segments) {
  MouthPartType part;
  // A part has a single segment shape, so its segments differ only through the amplitude and
  // length curves, which are flat here.
  part.SegmentShape = SineShape(25, 75, 0);
  part.SegmentAmpCurve = FlatCurve(100);
  part.SegmentLengthCurve = FlatCurve(100);
  part.PartLevel = 100;
  part.SegmentCount = segments;
  part.StartPercent = 0;
  part.EndPercent = 100;
  return part;
}

SoundSourceType MouthSource(const std::vector<MouthPartType>& parts) {
  SoundSourceType source = NoiseSource(0);
  source.GeneratorKind = GeneratorKind_Mouth;
  source.MouthPartCount = static_cast<int32_t>(parts.size());
  source.MouthParts = NumberedArray<MouthPartType>(source.MouthPartCount);
  for (std::size_t p = 0; p < parts.size(); ++p) source.MouthParts[p + 1] = parts[p];
  // Element 2 is the end wave; the start wave is left as a new source has it.
  InstrumentWaveType& end = source.MouthWaves[2];
  end.Bits = 16;
  end.Channels = 1;
  end.SampleRate = 44100;
  end.Length = 100;
  end.Left.Redim(100);
  end.Right.Redim(0);
  // Sample 1 is 100 * 99 = 9900 and sample 100 is 0, a fall of 100 a step that stays within 16
  // bits.
  for (int32_t i = 1; i <= 100; ++i) end.Left[i] = static_cast<Sample>(100 * (100 - i));
  return source;
}

InstrumentWaveType StandardSineWave(int32_t channels, int32_t length, double period) {
  InstrumentWaveType w;
  w.Bits = 16;
  w.Channels = channels;
  w.SampleRate = 22050;
  w.Length = length;
  w.Left.Redim(length);
  // Only a channel count of 2 fills the right side; any other leaves it empty, and the loop below
  // tests the same condition before writing to it.
  w.Right.Redim(channels == 2 ? length : 0);
  for (int32_t i = 1; i <= length; ++i) {
    // Counting from 1 puts the zero crossing at the end of each period: with a period of 50,
    // sample 50 is 0 and sample 51 repeats sample 1, which fits marks placed at 1, 51, 101 and so
    // on. The period must not be 0.
    const double v = std::sin(2 * std::numbers::pi * i / period) * 12000;
    w.Left[i] = static_cast<int16_t>(std::lround(v));
    // The right channel has half the height, at most 6000 against 12000, so a test can tell which
    // channel was used.
    if (channels == 2) w.Right[i] = static_cast<int16_t>(std::lround(v / 2));
  }
  return w;
}

InstrumentType StandardInstrument(const std::string& name) {
  const auto found = Table().find(name);
  if (found == Table().end()) throw AppError(ErrorNumber::SubscriptOutOfRange);
  // Runs the builder anew on each call, so a caller may change its instrument without affecting
  // later ones.
  return found->second(name);
}

std::vector<std::string> StandardInstrumentNames() {
  std::vector<std::string> names;
  // The map keeps its keys sorted, so the names come out in alphabetical order, not in the order
  // the table lists them.
  for (const auto& entry : Table()) names.push_back(entry.first);
  return names;
}
