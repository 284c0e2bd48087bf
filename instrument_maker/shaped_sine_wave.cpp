// The shaped-sine generator.
#include "instrument_maker/shaped_sine_wave.h"

#include <cmath>
#include <vector>

#include "instrument_maker/curve_shape.h"
#include "instrument_maker/frequency_scale.h"
#include "instrument_maker/time_plan.h"
#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

namespace {

// Angle raised by whole turns until it is not below floor. Far below, the turns are taken
// together first, so that a wild angle costs no long count; a turn too small to move the angle
// at all cannot lift it.
float LiftAngle(float angle, float floor) {
  const double gap = static_cast<double>(floor) - angle;
  // The count stops one short so that the loop still decides the last turns: a gap of 1500.5 turns
  // takes 1499 here and two more in the loop.
  if (gap > 1000 * kTwoPi) {
    angle = static_cast<float>(angle + (std::floor(gap / kTwoPi) - 1) * kTwoPi);
  }
  while (angle < floor) {
    const float next = static_cast<float>(angle + kTwoPi);
    // Near 1e9 neighbouring floats lie 64 apart, so adding a turn of about 6.28 rounds back to the
    // same value and the loop would never end.
    if (next == angle) throw AppError(ErrorNumber::Overflow);
    angle = next;
  }
  return angle;
}

// Column positions counted across the whole duration: sample c's advance in columns, 100 columns
// being one cycle, from the frequency rounded to whole hertz between the time points.
std::vector<float> ColumnSteps(const SoundSourceType& source, const FrequencyScale& scale,
                               int32_t n, int32_t rate) {
  std::vector<float> step(static_cast<std::size_t>(n) + 1);
  for (int w = 0; w < 200; ++w) {
    // Neighbouring spans share their end sample and the later span rewrites it: with n = 1000,
    // span 0 fills 0..5 and span 1 fills 5..10. The last b is n, hence n + 1 elements.
    const int32_t a = CLng(w / 200.0 * n);
    const int32_t b = CLng((w + 1) / 200.0 * n);
    const double f0 = scale.Step(source.PitchCurve[w]);
    const double df = scale.Step(source.PitchCurve[w + 1]) - f0;
    // In a very short sound a span can start and end on the same sample; it takes the frequency
    // halfway along, since interpolating would divide by b - a = 0.
    if (a == b) {
      step[a] = static_cast<float>(CLng(f0 + df / 2) * 100.0 / rate);
    } else {
      for (int32_t c = a; c <= b; ++c) {
        // Rounding comes before the conversion to columns, so a glide moves in 1 Hz stairs; 441 Hz
        // at a rate of 44100 advances 1 column per sample.
        step[c] =
            static_cast<float>(CLng(static_cast<double>(c - a) / (b - a) * df + f0) * 100.0 / rate);
      }
    }
  }
  return step;
}

// One shape rendered over the whole duration: between columns the wave follows a sine of the
// column angle, stretched to meet both column heights (or a straight line where the sines
// hardly differ), held to +-limit.
std::vector<int32_t> BaseWave(const SineColumns& columns, const std::vector<float>& column_step,
                              int32_t n, int32_t limit) {
  const float scale = static_cast<float>(limit / 100.0);
  std::vector<int32_t> base(static_cast<std::size_t>(n) + 1);
  float p = 0;
  int32_t current = -1;
  float angle = 0;
  float d_angle = 0;
  double a = 0;
  double b = 0;
  double r = 0;
  for (int32_t j = 1; j <= n; ++j) {
    const int32_t c = static_cast<int32_t>(std::floor(p));
    const float fr = p - static_cast<float>(c);
    if (c != current) {
      current = c;
      const SineColumn& from = columns[c];
      const SineColumn& to = columns[c + 1];
      angle = from.Angle;
      d_angle = to.Angle - from.Angle;
      const double sin_from = std::sin(static_cast<double>(from.Angle));
      const double sin_to = std::sin(static_cast<double>(to.Angle));
      const float d_sin = static_cast<float>(sin_to - sin_from);
      const double rise = to.Height - from.Height;
      // Dividing the rise by a sine difference near zero would blow up, so b takes the start
      // height and r carries the whole rise as a straight line over fr.
      if (std::fabs(d_sin) < 0.000001f) {
        a = 0;
        b = scale * from.Height;
        r = rise * scale;
      } else {
        a = rise / d_sin * scale;
        // A steep stretch is capped at ten times limit; r then makes up what the capped sine
        // misses, so fr = 1 still lands on to.Height, while b fixes the near end at fr = 0.
        if (std::fabs(a) > 10.0 * limit) {
          a = std::copysign(10.0 * limit, a);
          b = scale * from.Height - a * sin_from;
          r = scale * to.Height - (b + a * sin_to);
        } else {
          b = scale * from.Height - a * sin_from;
          r = 0;
        }
      }
    }
    int32_t value = RoundLong(b + a * std::sin(static_cast<double>(fr) * d_angle + angle) + r * fr);
    // The sine can pass a crest between two columns and swing beyond both of their heights, so
    // column heights within range do not keep the samples between them in range.
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    base[j] = value;
    p += column_step[j];
    // Keeping p below 100 also keeps columns[c + 1] within the closing column 100.
    if (p >= 100) p = std::fmod(p, 100.0f);  // whole cycles off, exactly as by repeated steps
  }
  return base;
}

}  // namespace

SineColumns ShapeColumns(const CurveType& Shape) {
  CurveType lifted = Shape;
  // Each point is lifted against its already lifted predecessor, so turns add up along the shape;
  // point 0 stays as given. The work is done on a copy, which leaves the caller's shape alone.
  for (int32_t m = 1; m <= lifted.PointTop; ++m) {
    lifted.Points[m].Angle = LiftAngle(lifted.Points[m].Angle, lifted.Points[m - 1].Angle);
  }
  SineColumns columns{};
  auto column = [&](int32_t c) -> SineColumn& {
    if (c < 0 || c > 100) throw AppError(ErrorNumber::SubscriptOutOfRange);
    return columns[static_cast<std::size_t>(c)];
  };
  for (int32_t l = 0; l < lifted.PointTop; ++l) {
    const PointType& p0 = lifted.Points[l];
    const PointType& p1 = lifted.Points[l + 1];
    const int32_t c0 = CLng(p0.X);
    const int32_t c1 = CLng(p1.X);
    // Two points that round to the same column have no width to spread over, and the formula below
    // would divide by zero.
    if (c0 == c1) continue;
    for (int32_t c = c0; c <= c1; ++c) {
      column(c).Angle = static_cast<float>(p0.Angle + (static_cast<double>(p1.Angle) - p0.Angle) *
                                                          (c - c0) / (c1 - c0));
    }
  }
  NumberedArray<int32_t> heights;
  // Drawn with height 100 over 100 columns, so the heights come out in percent, the unit that
  // BaseWave multiplies by limit / 100.
  BuildCurveShape(lifted, heights, 100, 100);
  for (int32_t c = 0; c <= 100; ++c) columns[c].Height = c <= heights.Upper() ? heights[c] : 0;
  return columns;
}

WaveType MakeShapedSineWave(MakeContext& context, SoundSourceType& Source, double Level,
                            int32_t Side, int32_t& PeakPercent) {
  const int32_t bits = OutBits;
  const int32_t channels = OutChannels;
  const int32_t rate = OutSampleRate;
  const SourceGains gains = SourceGainsOf(Source, Level, Side);

  // The shapes' mean weight sets how quickly the level falls with frequency.
  const int32_t count = Source.SineShapeCount;
  if (count < 1) return EmptyWave();
  int64_t weight_sum = 0;
  for (int32_t k = 1; k <= count; ++k) weight_sum += Source.SineShapes[k].ShapeWeight;
  if (weight_sum == 0) throw AppError(ErrorNumber::DivisionByZero);
  double multiplier = 1 / (static_cast<double>(weight_sum) / count);
  std::array<int32_t, 2> range = Source.FrequencyRange;
  const FrequencyScale scale = BuildFrequencyScale(range, multiplier);

  // Element 0 must be filled before the amplitude loop and ColumnSteps read it as the start of the
  // first span, which therefore keeps a constant pitch and volume.
  Source.PitchCurve[0] = Source.PitchCurve[1];
  Source.VolumeCurve[0] = Source.VolumeCurve[1];
  std::array<float, 202> point_amplitude{};
  for (int k = 0; k <= 200; ++k) {
    point_amplitude[k] =
        static_cast<float>(Source.VolumeCurve[k] / 100.0 * scale.Level(Source.PitchCurve[k]));
  }
  // At the last point v is 200, and the mixing loop still reads element v + 1.
  point_amplitude[201] = point_amplitude[200];

  const int32_t n = CheckedFrameCount(
      context, std::floor(static_cast<double>(Source.Duration) * rate), count + channels + 1, 4);
  const std::vector<float> column_step = ColumnSteps(Source, scale, n, rate);

  TimePlan plan;
  std::vector<int32_t> time_points;
  for (int32_t k = 1; k <= count; ++k) time_points.push_back(Source.SineShapes[k].TimePoint);
  if (!BuildTimePlan(context, time_points, plan)) return EmptyWave();
  if (context.YieldStopped()) return EmptyWave();

  // With 16 bits and a PeakPercent of 80 this is 32767 * 80 / 100 = 26213.6, rounded to 26214.
  const int32_t limit = CLng((std::pow(2.0, bits) / 2 - 1) * PeakPercent / 100);
  std::vector<std::vector<int32_t>> base;
  for (int32_t k = 1; k <= count; ++k) {
    // All shapes are rendered with the same column_step, so their cycles stay aligned sample by
    // sample and a cross-fade mixes equal positions of the cycle.
    base.push_back(BaseWave(ShapeColumns(Source.SineShapes[k]), column_step, n, limit));
  }
  if (context.YieldStopped()) return EmptyWave();

  const float samples_per_point = static_cast<float>(n / 200.0);
  GeneratorSamples out;
  out.Left.assign(static_cast<std::size_t>(n) + 1, 0);
  if (channels == 2) out.Right.assign(out.Left.size(), 0);
  for (int32_t i = 1; i <= n; ++i) {
    // With 1000 samples per point, sample 500 gives 1.5: point 1, halfway to point 2. Point 0 is
    // thus not used for mixing, and the cap holds point 200 through the final stretch.
    const double pos = std::min(i / static_cast<double>(samples_per_point) + 1, 200.0);
    const int32_t v = static_cast<int32_t>(std::floor(pos));
    const double fr = pos - v;
    // Shapes count from 1 and base from 0. These weights change only from point to point, while
    // the amplitude below is interpolated within the point by fr.
    const double s = plan.FromWeight[v] * static_cast<double>(base[plan.FromShape[v] - 1][i]) +
                     plan.ToWeight[v] * static_cast<double>(base[plan.ToShape[v] - 1][i]);
    const double amplitude = (1 - fr) * point_amplitude[v] + fr * point_amplitude[v + 1];
    const int32_t sample = RoundLong(s * amplitude);
    if (channels == 2) {
      out.Left[i] = RoundLong(sample * gains.Left);
      out.Right[i] = RoundLong(sample * gains.Right);
      out.Track(out.Left[i]);
      out.Track(out.Right[i]);
    } else {
      out.Left[i] = RoundLong(sample * gains.Mono);
      out.Track(out.Left[i]);
    }
  }
  if (context.YieldStopped()) return EmptyWave();
  return FinishGeneratorWave(context, out, n, PeakPercent, FactorPrecision::Single);
}

}  // namespace warpwheel
