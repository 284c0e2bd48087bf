// The mouth generator.
#include "instrument_maker/mouth_wave.h"

#include <cmath>
#include <vector>

#include "instrument_maker/convert_wave_format.h"
#include "instrument_maker/curve_shape.h"
#include "instrument_maker/cycle_tables.h"
#include "platform/numbers.h"
#include "platform/random.h"

namespace warpwheel {

using namespace platform;

namespace {

// A part's level, span and the weights read from its curves.
struct MouthPartTables {
  const MouthPartType* Part = nullptr;
  double LevelFactor = 0;
  double Start = 0;
  double End = 0;
  NumberedArray<double> AmpWeight;
  NumberedArray<double> LengthWeight;
};

// Draws the cycles from CycleStart = 0 on, each starting one base period after the one before
// whatever it grew to, until the next would start at or past Total.
void DrawCycles(const std::vector<MouthPartTables>& parts, const CycleTables& tables,
                const SourceGains& gains, int32_t max_amp, int32_t total, GeneratorSamples& out) {
  RandomGenerator& random = SharedRandom();
  const float column_length = static_cast<float>(total / 200.0);
  int32_t cycle_start = 0;
  int32_t position = 0;
  int32_t column = 1;
  NumberedArray<int32_t> segment;
  do {
    int32_t length = CycleLength(tables.BasePeriod[column]);
    // The next cycle starts this far on even when segments below lengthen the cycle; what sticks
    // out overlaps the next cycle and is added to it.
    const int32_t base = length;
    NumberedArray<int32_t> cycle(length);
    // Each part is laid over the others from its own start. A length grown by one segment counts
    // for the segments and parts after it: once 100 has grown to 104, a part starting at 50
    // percent begins after sample 52.
    for (std::size_t p = 1; p < parts.size(); ++p) {
      const MouthPartTables& t = parts[p];
      int32_t offset = CLng(length * t.Start);
      for (int32_t j = 1; j <= t.Part->SegmentCount; ++j) {
        // Tested here because a floating-point division by zero would raise no error by itself; a
        // part without segments does not reach the test.
        if (t.LengthWeight[0] == 0) throw AppError(ErrorNumber::DivisionByZero);
        // Element 0 holds the sum of the weights: weight 2 out of 4, in a cycle of 100 with a span
        // from 0.5 to 1, gives 25 samples.
        int32_t seg = CLng(t.LengthWeight[j] / t.LengthWeight[0] * length * (t.End - t.Start));
        const double r = random.Next();
        // The draw varies the length by up to 5 percent either way, so 100 becomes 95 to 105 and
        // the segments need not fill the span exactly.
        seg = CLng((r * 0.1 + 0.95) * seg);
        BuildCurveShape(t.Part->SegmentShape, segment,
                        CLng(t.AmpWeight[j] * t.LevelFactor * max_amp), seg);
        if (seg > 0 && segment.Upper() < seg) throw AppError(ErrorNumber::SubscriptOutOfRange);
        if (int64_t{offset} + seg > length) {
          length = Narrow<int32_t>(int64_t{offset} + seg);
          cycle.RedimPreserve(length);
        }
        for (int32_t m = 1; m <= seg; ++m) {
          ++offset;
          cycle[offset] += segment[m];
        }
      }
    }
    AddCycle(out, cycle.data(), length, position, tables.ColumnLevel[column], gains);
    cycle_start += base;
    position = cycle_start;
    // The next cycle's period and level come from the curve column in which it starts, one of 200
    // spread over Total.
    column = CycleColumn(position, column_length);
  } while (position < total);
}

// A framing wave in one channel at the output rate and bits; none when it is empty.
WaveType FramingWave(const InstrumentWaveType& wave, int32_t bits, int32_t rate) {
  if (wave.Length < 1) return WaveType{};
  // A copy is expanded and converted, so the wave stored in the source stays as it was.
  WaveType used = wave;
  ExpandWave(used);
  if (used.Bits == bits && used.SampleRate == rate) return used;
  int32_t channels = 1;
  int32_t new_rate = rate;
  int32_t new_bits = bits;
  return ConvertWaveFormat(used, channels, new_rate, new_bits);
}

}  // namespace

WaveType MakeMouthWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                       int32_t& PeakPercent) {
  const int32_t bits = OutBits;
  const int32_t channels = OutChannels;
  const int32_t rate = OutSampleRate;
  const SourceGains gains = SourceGainsOf(Source, Level, Side);
  const int32_t max_amp = CLng(std::pow(2.0, bits) / 2 - 1);
  const CycleTables tables = CycleTablesOf(Source, bits, rate, max_amp);

  std::vector<MouthPartTables> parts(1);  // parts 1..count; element 0 is never a part
  for (int32_t p = 1; p <= Source.MouthPartCount; ++p) {
    MouthPartType& part = Source.MouthParts[p];
    // The part refers into Source, so the correction stays there: 60 to 60 becomes 0 to 100.
    // Without it the segments would get no positive length.
    if (int64_t{part.EndPercent} - part.StartPercent <= 0) {
      part.StartPercent = 0;
      part.EndPercent = 100;
    }
    parts.push_back(MouthPartTables{.Part = &part,
                                    .LevelFactor = part.PartLevel / 100.0,
                                    .Start = part.StartPercent / 100.0,
                                    .End = part.EndPercent / 100.0});
  }
  const int32_t total = CheckedFrameCount(
      context, std::floor(static_cast<double>(Source.Duration) * rate), channels, 4);
  GeneratorSamples out = SilentSamples(total, channels);
  for (std::size_t p = 1; p < parts.size(); ++p) {
    const MouthPartType& part = *parts[p].Part;
    parts[p].AmpWeight = CurveWeights(part.SegmentAmpCurve, part.SegmentCount);
    parts[p].LengthWeight = CurveWeights(part.SegmentLengthCurve, part.SegmentCount);
  }
  if (context.YieldStopped()) return EmptyWave();

  DrawCycles(parts, tables, gains, max_amp, total, out);
  if (context.YieldStopped()) return EmptyWave();

  const WaveType start = FramingWave(CountedFromOne(Source.MouthWaves, 1), bits, rate);
  const WaveType end = FramingWave(CountedFromOne(Source.MouthWaves, 2), bits, rate);
  // Peaks are taken once all cycles are in, since overlapping cycles add up.
  TrackPeaks(out);
  // Element 0 is unused, hence the 1 less. The size is read back instead of using total because
  // the last cycle may have run past it.
  const int32_t body_length = static_cast<int32_t>(out.Left.size()) - 1;
  const WaveType body =
      FinishGeneratorWave(context, out, body_length, PeakPercent, FactorPrecision::Double);

  WaveType wave = EmptyWave();
  const int32_t n = Narrow<int32_t>(int64_t{start.Length} + body_length + end.Length);
  wave.Length = n;
  wave.Left.Redim(n);
  wave.Right.Redim(channels == 2 ? n : 0);
  const SampleRange range = SampleRangeOf(bits);
  // In stereo the framing wave's one channel goes to both sides, each with its own gain and held
  // to the range of the output bits.
  auto frame = [&](const WaveType& framing, int32_t offset) {
    for (int32_t m = 1; m <= framing.Length; ++m) {
      const double v = framing.Left[m];
      if (channels == 2) {
        wave.Left[offset + m] = RoundClip(v * gains.Left, range);
        wave.Right[offset + m] = RoundClip(v * gains.Right, range);
      } else {
        wave.Left[offset + m] = RoundClip(v * gains.Mono, range);
      }
    }
  };
  // Three stretches are joined end to end: lengths of 100, 1000 and 50 fill 1..100, 101..1100 and
  // 1101..1150.
  frame(start, 0);
  // The body is copied unchanged, as its gains were already handed to AddCycle.
  for (int32_t m = 1; m <= body_length; ++m) {
    wave.Left[start.Length + m] = body.Left[m];
    if (channels == 2) wave.Right[start.Length + m] = body.Right[m];
  }
  frame(end, start.Length + body_length);
  return wave;
}

}  // namespace warpwheel
