// The synth generator.
#include "instrument_maker/synth_wave.h"

#include <cmath>
#include <vector>

#include "instrument_maker/curve_shape.h"
#include "instrument_maker/cycle_tables.h"
#include "instrument_maker/synth_pattern_map.h"
#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

namespace {

// A part's levels, inner span and the weights read from its curves.
struct SynthPartTables {
  const SynthPartType* Part = nullptr;
  double MainFactor = 0;
  double InnerFactor = 0;
  double InnerStart = 0;
  double InnerEnd = 0;
  NumberedArray<double> AmpWeight;
  NumberedArray<double> PeriodWeight;
  NumberedArray<double> InnerAmpWeight;
  NumberedArray<double> LengthWeight;
};

SynthPartTables PartTablesOf(const SynthPartType& part) {
  return SynthPartTables{.Part = &part,
                         .MainFactor = part.MainLevel / 100.0,
                         .InnerFactor = part.InnerLevel / 100.0,
                         .InnerStart = part.InnerStartPercent / 100.0,
                         .InnerEnd = part.InnerEndPercent / 100.0,
                         .AmpWeight = CurveWeights(part.MainAmpCurve, part.MainShapeCount),
                         .PeriodWeight = CurveWeights(part.MainPeriodCurve, part.MainShapeCount),
                         .InnerAmpWeight = CurveWeights(part.InnerAmpCurve, part.InnerCount),
                         .LengthWeight = CurveWeights(part.InnerLengthCurve, part.InnerCount)};
}

// How an inner segment's length is reckoned: blended from two parts by their weights, its
// fraction of the cycle held as a Single (pattern modes), or from one part alone (sequence).
enum class SegmentRule { Blended, SinglePart };

// One sounding part of a cycle: its tables, its weight and its current shape step.
struct Voice {
  const SynthPartTables* Tables;
  double Weight;
  int32_t Step;
};

// The cycle's main layer: each voice's current shape drawn over Per samples at its weight.
NumberedArray<int32_t> MainLayer(const Voice& a, const Voice& b, int32_t per, int32_t max_amp) {
  NumberedArray<int32_t> cycle;
  NumberedArray<int32_t> other;
  auto draw = [&](const Voice& v, NumberedArray<int32_t>& heights) {
    const SynthPartType& part = *v.Tables->Part;
    const int32_t shape = part.MainCycle != 0 ? v.Step : 1;
    BuildCurveShape(CountedFromOne(part.MainShapes, shape), heights,
                    CLng(max_amp * v.Tables->AmpWeight[v.Step] * v.Tables->MainFactor * v.Weight),
                    per);
    // A shape that cannot be drawn leaves no samples to read.
    if (heights.Upper() < per) throw AppError(ErrorNumber::SubscriptOutOfRange);
  };
  draw(a, cycle);
  draw(b, other);
  for (int32_t m = 1; m <= per; ++m) cycle[m] += other[m];
  return cycle;
}

// The inner layer: segments laid one after another from the blended start point, each the two
// voices' segment shapes added, the cycle growing to take the last one.
void AddInnerLayer(NumberedArray<int32_t>& cycle, const Voice& a, const Voice& b, int32_t per,
                   int32_t max_amp, SegmentRule rule) {
  const SynthPartTables& ta = *a.Tables;
  const SynthPartTables& tb = *b.Tables;
  const int32_t count_a = ta.Part->InnerCount;
  const int32_t count_b = tb.Part->InnerCount;
  int32_t start = CLng((a.Weight * ta.InnerStart + b.Weight * tb.InnerStart) * per);
  const int32_t count = CLng(count_a * a.Weight + count_b * b.Weight);
  auto share = [](const SynthPartTables& t, int32_t s) {
    if (t.LengthWeight[0] == 0) throw AppError(ErrorNumber::DivisionByZero);
    return t.LengthWeight[s] / t.LengthWeight[0];
  };
  NumberedArray<int32_t> segment_a;
  NumberedArray<int32_t> segment_b;
  auto draw = [&](const Voice& v, int32_t s, int32_t length, NumberedArray<int32_t>& heights) {
    const SynthPartType& part = *v.Tables->Part;
    if (s > part.InnerCount) {
      heights.Redim(std::max(length, 0));
      return;
    }
    const int32_t shape = part.InnerCycle != 0 ? s : 1;
    BuildCurveShape(CountedFromOne(part.InnerShapes, shape), heights,
                    CLng(v.Tables->InnerAmpWeight[s] * v.Tables->InnerFactor * max_amp * v.Weight),
                    length);
    if (heights.Upper() < length) throw AppError(ErrorNumber::SubscriptOutOfRange);
  };
  for (int32_t s = 1; s <= count; ++s) {
    int32_t length;
    if (rule == SegmentRule::SinglePart) {
      length = CLng(share(ta, s) * per * (ta.InnerEnd - ta.InnerStart));
    } else {
      const float fa =
          s > count_a ? 0 : static_cast<float>(share(ta, s) * (ta.InnerEnd - ta.InnerStart));
      const float fb =
          s > count_b ? 0 : static_cast<float>(share(tb, s) * (tb.InnerEnd - tb.InnerStart));
      length = CLng((fa * a.Weight + fb * b.Weight) * per);
    }
    draw(a, s, length, segment_a);
    draw(b, s, length, segment_b);
    if (cycle.Upper() < int64_t{start} + length) cycle.RedimPreserve(int64_t{start} + length);
    for (int32_t m = 1; m <= length; ++m) {
      ++start;
      cycle[start] += segment_a[m] + segment_b[m];
    }
  }
}

// The drawing of one synth source.
class SynthCycles {
 public:
  SynthCycles(const SoundSourceType& source, const CycleTables& tables,
              const std::vector<SynthPartTables>& parts, const SourceGains& gains, int32_t max_amp,
              GeneratorSamples& out, int32_t total)
      : source_(source),
        tables_(tables),
        parts_(parts),
        gains_(gains),
        max_amp_(max_amp),
        out_(out),
        total_(total),
        column_length_(static_cast<float>(total / 200.0)) {}

  // Cycles of the parts the map gives at each cycle's time point, each part's shape step
  // counting on while it sounds and starting again when another part takes its place.
  void PatternLoop(const TimePlan& map, bool intro) {
    int32_t column = intro ? 0 : 1;
    int32_t step_i = 0;
    int32_t step_j = 0;
    int32_t remembered_i = 0;
    int32_t remembered_j = 0;
    do {
      const int32_t i = map.FromShape[column];
      const int32_t j = map.ToShape[column];
      if (i != remembered_i) step_i = 0;
      if (j != remembered_j) step_j = 0;
      remembered_i = i;
      remembered_j = j;
      const SynthPartTables& pi = PartAt(i);
      const SynthPartTables& pj = PartAt(j);
      step_i = NextStep(step_i, pi);
      step_j = NextStep(step_j, pj);
      const Voice a{.Tables = &pi, .Weight = map.FromWeight[column], .Step = step_i};
      const Voice b{.Tables = &pj, .Weight = map.ToWeight[column], .Step = step_j};
      column = Cycle(a, b, column, SegmentRule::Blended);
    } while (position_ < total_);
  }

  // Cycles of the parts in turn, one shape step counting on for all of them; with an intro,
  // part 1 sounds only in the first cycle.
  void SequenceLoop(bool intro) {
    int32_t column = 1;
    int32_t i = 0;
    int32_t step = 0;
    do {
      ++i;
      if (i > source_.SynthPartCount) i = intro ? 2 : 1;
      const SynthPartTables& part = PartAt(i);
      step = NextStep(step, part);
      const Voice alone{.Tables = &part, .Weight = 1, .Step = step};
      const Voice silent{.Tables = &part, .Weight = 0, .Step = step};
      column = Cycle(alone, silent, column, SegmentRule::SinglePart);
    } while (position_ < total_);
  }

 private:
  const SynthPartTables& PartAt(int32_t p) const {
    if (p < 1 || p > static_cast<int64_t>(parts_.size()) - 1) {
      throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return parts_[static_cast<std::size_t>(p)];
  }

  static int32_t NextStep(int32_t step, const SynthPartTables& part) {
    return step + 1 > part.Part->MainShapeCount ? 1 : step + 1;
  }

  // Draws and writes one cycle at the time point; the time point of the next.
  int32_t Cycle(const Voice& a, const Voice& b, int32_t column, SegmentRule rule) {
    const int32_t per = CycleLength(CLng(
        (a.Weight * a.Tables->PeriodWeight[a.Step] + b.Weight * b.Tables->PeriodWeight[b.Step]) *
        tables_.BasePeriod[column]));
    NumberedArray<int32_t> cycle = MainLayer(a, b, per, max_amp_);
    AddInnerLayer(cycle, a, b, per, max_amp_, rule);
    AddCycle(out_, cycle.data(), per, position_, tables_.ColumnLevel[column], gains_);
    return CycleColumn(position_, column_length_);
  }

  const SoundSourceType& source_;
  const CycleTables& tables_;
  const std::vector<SynthPartTables>& parts_;
  const SourceGains& gains_;
  int32_t max_amp_;
  GeneratorSamples& out_;
  int32_t total_;
  float column_length_;
  int32_t position_ = 0;
};

}  // namespace

WaveType MakeSynthWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                       int32_t& PeakPercent) {
  const int32_t bits = OutBits;
  const int32_t channels = OutChannels;
  const int32_t rate = OutSampleRate;
  const SourceGains gains = SourceGainsOf(Source, Level, Side);
  const bool intro = Source.SynthIntro == 1 && Source.SynthPartCount > 1;
  const int32_t max_amp = CLng((std::pow(2.0, bits) / 2 - 1) * 0.6);
  const CycleTables tables = CycleTablesOf(Source, bits, rate, max_amp);

  const int32_t total = CheckedFrameCount(
      context, std::floor(static_cast<double>(Source.Duration) * rate), channels, 4);
  GeneratorSamples out = SilentSamples(total, channels);
  // Parts 1..count; element 0 is never a part.
  std::vector<SynthPartTables> parts(1);
  for (int32_t p = 1; p <= Source.SynthPartCount; ++p) {
    parts.push_back(PartTablesOf(Source.SynthParts[p]));
  }
  if (context.YieldStopped()) return EmptyWave();

  SynthCycles cycles(Source, tables, parts, gains, max_amp, out, total);
  if (Source.SynthMode == 2) {
    cycles.SequenceLoop(intro);
  } else if (Source.SynthMode == 0 || Source.SynthMode == 1) {
    TimePlan map;
    if (!BuildPatternMap(context, Source, map)) {
      WaveType nothing;
      nothing.Bits = nothing.Channels = nothing.SampleRate = 0;
      return nothing;
    }
    if (context.YieldStopped()) return EmptyWave();
    cycles.PatternLoop(map, intro);
  }

  if (context.YieldStopped()) return EmptyWave();
  TrackPeaks(out);
  const int32_t n = static_cast<int32_t>(out.Left.size()) - 1;
  return FinishGeneratorWave(context, out, n, PeakPercent, FactorPrecision::Double);
}

}  // namespace warpwheel
