// The Graph generator.
#include "instrument_maker/graph_wave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "instrument_maker/frequency_scale.h"
#include "instrument_maker/time_plan.h"
#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

namespace {

// One shape's smoothed cycle: entries 1..TableLength, entry 0 repeating the last and
// TableLength + 1 repeating the first. Between drawn points, cubic Bezier segments whose control
// values follow the slopes at the points.
std::vector<double> ShapeTable(const GraphShapeType& shape, int16_t point_top, int32_t steps,
                               const std::vector<std::array<double, 4>>& bezier) {
  const int32_t length = point_top * steps;
  std::vector<double> entry(static_cast<std::size_t>(length) + 2);
  // Drawn point c sits at the start of its own run of steps entries: with 4 steps, points 1, 2 and
  // 3 are at 1, 5 and 9.
  auto index_of = [&](int32_t c) { return (c - 1) * steps + 1; };
  // Height 1 gives 1, height 100 gives 0 and height 199 gives -1.
  for (int32_t d = 1; d <= point_top; ++d) entry[index_of(d)] = (100.0 - shape.Heights[d]) / 99;
  // The last segment ends on this entry, so it must hold the first point before the curves are
  // drawn.
  entry[length + 1] = entry[1];
  if (steps > 1) {
    // Slopes at the drawn points; the table's closing index has none (slope 0).
    std::vector<double> slope(static_cast<std::size_t>(point_top) + 2);
    for (int32_t c = 1; c <= point_top; ++c) {
      // The cycle is closed: the first point takes the last as its neighbour and the last takes
      // the first. A single point is its own neighbour and gets slope 0.
      const int32_t previous = c == 1 ? index_of(point_top) : index_of(c - 1);
      const int32_t next = c == point_top ? 1 : index_of(c + 1);
      slope[c] = entry[next] - entry[previous];
    }
    for (int32_t c = 1; c <= point_top; ++c) {
      const int32_t x = index_of(c);
      // The slope spans both neighbouring points; divided by steps and halved it gives a small
      // offset. With 4 steps a slope of 0.8 moves the control value by 0.1.
      const double c1 = entry[x] + slope[c] / steps / 2;
      const double next_slope = c == point_top ? 0 : slope[c + 1];
      const double c2 = entry[x + steps] - next_slope / steps / 2;
      for (int32_t k = 1; k < steps; ++k) {
        const std::array<double, 4>& b = bezier[k];
        entry[x + k] = b[0] * entry[x] + b[1] * c1 + b[2] * c2 + b[3] * entry[x + steps];
      }
    }
  }
  entry[length + 1] = entry[1];
  // A phase that rounds to 0 reads this entry, which stands for the end of the cycle before.
  entry[0] = entry[length];
  return entry;
}

}  // namespace

// With 100 points and a longest period of 735 samples, 7 steps give 700, which is too short, so
// the answer is 8 and the table has 800 entries.
int32_t GraphTableSteps(int16_t point_top, int32_t max_period) {
  if (point_top < 1) throw AppError(ErrorNumber::InvalidProcedureCall);
  for (int32_t s = 1;; ++s) {
    const int16_t product = Narrow<int16_t>(static_cast<int32_t>(point_top) * s);
    if (product >= max_period || product > 2000) return s;
  }
}

// Prepares everything that varies over time at 201 points, builds one table per shape, then walks
// a phase through the tables sample by sample. Table size depends on the longest period, so the
// pitch curve has to be evaluated before the shapes are smoothed.
WaveType MakeGraphWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                       int32_t& PeakPercent) {
  // Without a drawn point the step search could never finish.
  if (Source.GraphPointTop < 1) throw AppError(ErrorNumber::InvalidProcedureCall);
  const int32_t bits = OutBits;
  const int32_t channels = OutChannels;
  const int32_t rate = OutSampleRate;
  const SourceGains gains = SourceGainsOf(Source, Level, Side);

  std::array<int32_t, 2> range = Source.FrequencyRange;
  // A frequency at or below the rate keeps the period at 1 sample or more, so the phase moves by
  // at most one table per sample and a single subtraction can bring it back. The cap works on a
  // copy, so the record keeps its own range.
  for (int32_t& f : range) f = std::min(f, rate);
  double multiplier = 1.0;
  const FrequencyScale scale = BuildFrequencyScale(range, multiplier);

  // Point 0 is the left end of the first segment; a copy of point 1 keeps pitch and volume level
  // there. It must be set before the loop below reads it.
  Source.PitchCurve[0] = Source.PitchCurve[1];
  Source.VolumeCurve[0] = Source.VolumeCurve[1];
  std::array<float, 201> point_period{};
  std::array<double, 201> point_amplitude{};
  int32_t max_period = 0;
  const double full_scale = std::pow(2.0, bits) / 2 - 1;
  for (int k = 0; k <= 200; ++k) {
    const uint8_t pitch = Source.PitchCurve[k];
    point_period[k] = static_cast<float>(static_cast<double>(rate) / scale.Step(pitch));
    if (point_period[k] > max_period) max_period = CLng(point_period[k]);
    // A pitch of 0 has level factor 0, so the sound is silent at that point while its period is
    // still valid. A pitch above 200 has already failed in Step.
    point_amplitude[k] = full_scale * (Source.VolumeCurve[k] / 100.0) * scale.Level(pitch);
  }

  const int16_t point_top = Source.GraphPointTop;
  const int32_t steps = GraphTableSteps(point_top, max_period);
  const int32_t table_length = point_top * steps;
  std::vector<std::array<double, 4>> bezier(static_cast<std::size_t>(steps) + 1);
  if (steps > 1) {
    for (int32_t a = 0; a <= steps; ++a) {
      // Row a weighs the four control values at a steps into a segment: row 1 of 4 has t = 0.75
      // and weights of about 0.42, 0.42, 0.14 and 0.02. Each row sums to 1.
      const double t = static_cast<float>(static_cast<double>(steps - a) / steps);
      bezier[a] = {t * t * t, 3 * t * t * (1 - t), 3 * t * (1 - t) * (1 - t),
                   (1 - t) * (1 - t) * (1 - t)};
    }
  }

  const int32_t shape_top = Source.GraphShapeTop;
  std::vector<std::vector<double>> tables;
  for (int32_t p = 0; p <= shape_top; ++p) {
    const GraphShapeType& shape = Source.GraphShapes[p];
    // Shape 0 is built first because later shapes may copy it. If shape 0 itself carries the mark
    // there is nothing to copy, and its table is all zeros.
    if (shape.SameAsFirst == 1) {
      tables.push_back(p == 0 ? std::vector<double>(static_cast<std::size_t>(table_length) + 2)
                              : tables[0]);
    } else {
      tables.push_back(ShapeTable(shape, point_top, steps, bezier));
    }
  }

  TimePlan plan;
  if (shape_top > 1) {
    std::vector<int32_t> time_points;
    for (int32_t l = 1; l <= shape_top; ++l) time_points.push_back(Source.GraphShapes[l].TimePoint);
    if (!BuildTimePlan(context, time_points, plan)) return EmptyWave();
  }
  // The sample loop below does not look for a stop, so one is taken here before the large buffers
  // are made and again after the loop.
  if (context.YieldStopped()) return EmptyWave();

  const int32_t n = CheckedFrameCount(
      context, std::floor(static_cast<double>(Source.Duration) * rate), channels, 2 + 4);
  const float samples_per_point = static_cast<float>(n / 200.0);
  GeneratorSamples out;
  out.Left.assign(static_cast<std::size_t>(n) + 1, 0);
  if (channels == 2) out.Right.assign(out.Left.size(), 0);
  const double* single = tables[std::min<int32_t>(1, shape_top)].data();
  double phase = 1.0;
  for (int32_t o = 1; o <= n; ++o) {
    // With 44000 samples a point lasts 220: sample 330 is at position 1.5, so seg is 2 and frac
    // 0.5, halfway between points 1 and 2. The last sample is at 200, where the cap keeps seg at
    // 200 and frac becomes 1.
    const double position = o / static_cast<double>(samples_per_point);
    const int32_t seg = std::min<int32_t>(static_cast<int32_t>(std::floor(position)) + 1, 200);
    const float frac = static_cast<float>(position - seg + 1);
    const double period =
        frac * static_cast<double>(point_period[seg]) + (1 - frac) * point_period[seg - 1];
    const double amplitude = frac * point_amplitude[seg] + (1 - frac) * point_amplitude[seg - 1];
    // The nearest table entry is taken, with no blending between entries.
    const int32_t v = RoundLong(phase);
    if (v < 0 || v > table_length + 1) throw AppError(ErrorNumber::SubscriptOutOfRange);
    double value;
    if (shape_top == 1) {
      value = single[v];
    } else {
      // Both shapes are read at the same entry, so they stay in phase while one fades into the
      // other.
      value = plan.FromWeight[seg] * tables[plan.FromShape[seg]][v] +
              plan.ToWeight[seg] * tables[plan.ToShape[seg]][v];
    }
    // A table of 800 entries and a period of 100 samples move the phase by 8.
    phase += table_length / period;
    // The test uses the rounded phase, as the lookup does. Subtracting the length, not resetting
    // to 1, carries the fraction into the next cycle and keeps the pitch exact.
    if (RoundLong(phase) > table_length) phase -= table_length;
    if (channels == 2) {
      out.Left[o] = RoundLong(amplitude * value * gains.Left);
      out.Right[o] = RoundLong(amplitude * value * gains.Right);
      // Both channels feed the same extremes, from which FinishGeneratorWave takes its one scale
      // factor.
      out.Track(out.Left[o]);
      out.Track(out.Right[o]);
    } else {
      out.Left[o] = RoundLong(amplitude * value * gains.Mono);
      out.Track(out.Left[o]);
    }
  }
  if (context.YieldStopped()) return EmptyWave();
  return FinishGeneratorWave(context, out, n, PeakPercent, FactorPrecision::Double);
}

}  // namespace warpwheel
