// The stored-sample (Wav) generator.
#include "instrument_maker/wav_wave.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "instrument_maker/convert_wave_format.h"
#include "instrument_maker/frequency_scale.h"
#include "instrument_maker/replay_by_curves.h"
#include "instrument_maker/replay_by_periods.h"
#include "platform/numbers.h"
#include "wave_core/wave_zero_record.h"

namespace warpwheel {

using namespace platform;

namespace {

// The runs of one compacted channel up to length: a run that holds length ends there, later
// ones go. Gives the number of stored samples the kept runs hold.
int32_t KeepRunsTo(NumberedArray<WaveSegType>& runs, int32_t& count, int32_t length) {
  // Runs count from 1 and must be in ascending order of SrcStart, because the scan stops at the
  // first run that begins past length. With runs 1..100 and 301..400 and a length of 350, both
  // stay, the second ends at 350, and the result is 150.
  int32_t keep = 0;
  while (keep < count && runs[keep + 1].SrcStart <= length) ++keep;
  // The minimum matters when length falls in the gap after the last kept run: that run then keeps
  // its own end.
  if (keep > 0) runs[keep].SrcEnd = std::min(runs[keep].SrcEnd, length);
  count = keep;
  runs.RedimPreserve(keep);
  int64_t stored = 0;
  for (int32_t r = 1; r <= keep; ++r) stored += int64_t{runs[r].SrcEnd} - runs[r].SrcStart + 1;
  return Narrow<int32_t>(stored);
}

// Samples old_length + 1 .. new_length repeat the channel from its start.
void RepeatFromStart(SampleArray& channel, int32_t old_length, int32_t new_length) {
  channel.RedimPreserve(new_length);
  if (old_length < 1) return;  // nothing to repeat: the rest stays silent
  Sample* s = channel.data();
  // c walks the source positions and wraps after old_length: growing from 3 to 8 samples fills
  // positions 4..8 from 1, 2, 3, 1, 2. When new_length is not larger the loop does not run, so the
  // call only cuts.
  for (int32_t j = old_length + 1, c = 1; j <= new_length; ++j) {
    s[j] = s[c];
    c = c == old_length ? 1 : c + 1;
  }
}

// The part of the sample that WavRange names, and the marks that fall in it, renumbered.
struct WorkSample {
  WaveType Wave;
  NumberedArray<WavMarkType> Marks = NumberedArray<WavMarkType>(0);
  int32_t MarkCount = 0;
};

// Accepts the two ends in either order and clamps them to the sample. The source itself stays
// unchanged, since the result holds its own wave and its own marks.
WorkSample CutRange(const SoundSourceType& source) {
  int32_t a = source.WavRange[0];
  int32_t b = source.WavRange[1];
  if (a < 0 || b < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  if (b < a) std::swap(a, b);
  const WaveType& sample = source.WavSample;
  a = std::min(a, sample.Length);
  b = std::min(b, sample.Length);
  WorkSample work;
  // Equal ends select the whole sample with its channels, compaction and marks. This includes a
  // range wholly past the end: with 1000 samples, 1200 and 1500 both clamp to 1000.
  if (a == b) {
    work.Wave = sample;
    work.Marks = source.WavMarks;
    work.MarkCount = static_cast<int32_t>(source.WavMarks.Upper());
    return work;
  }
  // A compacted wave stores only its runs, so a position indexes the channel directly only after
  // expansion. The copy keeps the source's sample as it was.
  WaveType whole = sample;
  ExpandWave(whole);
  WaveType& cut = work.Wave;
  cut.Bits = whole.Bits;
  cut.SampleRate = whole.SampleRate;
  // A cut range is mono, taken from the left channel alone, even when the sample is stereo.
  cut.Channels = 1;
  cut.Length = b - a + 1;
  cut.Left.Redim(cut.Length);
  cut.Right.Redim(0);
  std::copy(whole.Left.data() + a, whole.Left.data() + b + 1, cut.Left.data() + 1);
  // A lone mark is not carried over; MakeWavWave needs at least two for mode 2 and otherwise falls
  // back to mode 1.
  if (source.WavMarks.Upper() >= 2) {
    for (int64_t m = 1; m <= source.WavMarks.Upper(); ++m) {
      const WavMarkType& mark = source.WavMarks[m];
      if (mark.Position < a || mark.Position > b) continue;
      work.Marks.RedimPreserve(++work.MarkCount);
      // Position a becomes 1 in the cut: with a = 101, a mark at 150 moves to 50. Marks on either
      // end of the range are kept.
      work.Marks[work.MarkCount] = {.Position = mark.Position - (a - 1), .MarkKind = mark.MarkKind};
    }
  }
  return work;
}

// Mode 1: the sample cut or repeated to the duration at its own rate, shaped by the volume curve.
WaveType CutOrRepeat(MakeContext& context, const SoundSourceType& source, WaveType work,
                     bool repeat) {
  const int32_t n = CheckedFrameCount(
      context, RoundEven(static_cast<double>(source.Duration) * OutSampleRate), work.Channels);
  WaveType wave = FitWaveLength(work, n, repeat);
  if (context.YieldStopped()) return EmptyWave();
  ExpandWave(wave);
  const int32_t length = wave.Length;
  auto shape = [&](SampleArray& channel) {
    for (int32_t k = 1; k <= length; ++k) {
      // Spreads the samples over curve points 1..200. Dividing by length + 1 keeps the last sample
      // inside: with 1000 samples, k = 1 gives point 1 and k = 1000 gives 199 + 1 = 200. The
      // product is 64-bit because 200 * k can pass the 32-bit range.
      const int64_t p = 200 * int64_t{k} / (int64_t{length} + 1) + 1;
      channel[k] = RoundInteger(source.VolumeCurve[static_cast<size_t>(p)] / 100.0 * channel[k]);
    }
  };
  shape(wave.Left);
  if (wave.Channels == 2) shape(wave.Right);
  return wave;
}

// Mode 2: the time points of the period replay from the source's curves.
NumberedArray<ReplayPointType> ReplayPoints(const SoundSourceType& source, int32_t base_frequency) {
  if (base_frequency == 0) throw AppError(ErrorNumber::DivisionByZero);
  // A copy, because BuildFrequencyScale may correct the range it is given and the source must keep
  // its own.
  std::array<int32_t, 2> range = source.FrequencyRange;
  double multiplier = 1;
  const FrequencyScale scale = BuildFrequencyScale(range, multiplier);
  NumberedArray<ReplayPointType> points(kTimePointTop);
  // Replaces only an exact zero; a negative value passes through.
  auto at_least_one = [](int32_t v) { return v == 0 ? 1 : v; };
  for (int32_t i = 1; i <= kTimePointTop; ++i) {
    // Speed is relative to the sample's own pitch: a scale step of 440 over a base of 220 gives
    // 200 percent. The stretch below is exponential, so 0 gives 100 percent and 10 gives 1.04^10,
    // about 148 percent.
    const double speed =
        static_cast<double>(scale.Step(source.PitchCurve[i])) / base_frequency * 100;
    points[i] = {
        .PointNo = i,
        .SpeedPercent = at_least_one(RoundLong(speed)),
        .VolumePercent = at_least_one(source.VolumeCurve[i]),
        .StretchPercent = at_least_one(RoundLong(std::pow(1.04, source.WavStretch[i]) * 100)),
    };
  }
  return points;
}

}  // namespace

WaveType FitWaveLength(const WaveType& Wave, int32_t NewLength, bool Repeat) {
  if (NewLength == Wave.Length) return Wave;
  if (NewLength == 0) {
    WaveType empty = Wave_NewEmpty(
        {.Bits = Wave.Bits, .Channels = Wave.Channels, .SampleRate = Wave.SampleRate});
    return empty;
  }
  WaveType wave = Wave;
  // Shrinking a compacted wave trims its run lists and stored samples together, so it stays
  // compacted and need not be expanded. This branch comes before Repeat because a shorter wave has
  // nothing to repeat.
  if (wave.Compacted && NewLength < wave.Length) {
    wave.Left.RedimPreserve(KeepRunsTo(wave.LeftSegs, wave.LeftSegCount, NewLength));
    if (wave.Channels == 2) {
      wave.Right.RedimPreserve(KeepRunsTo(wave.RightSegs, wave.RightSegCount, NewLength));
    }
  } else if (Repeat) {
    // Repeating is a matter of whole samples, which a compacted wave does not hold.
    ExpandWave(wave);
    RepeatFromStart(wave.Left, wave.Length, NewLength);
    if (wave.Channels == 2) RepeatFromStart(wave.Right, wave.Length, NewLength);
  } else if (!wave.Compacted) {
    wave.Left.RedimPreserve(NewLength);
    if (wave.Channels == 2) wave.Right.RedimPreserve(NewLength);
  }
  // For a compacted wave that grows without repeating, this is the only change: no run covers the
  // added positions, so they count as silence.
  wave.Length = NewLength;
  return wave;
}

WaveType ApplyLevelSideAndPeak(const WaveType& Wave, double Level, int32_t Side,
                               int32_t PeakPercent) {
  // The largest allowed magnitude: 16 bits at 100 percent give 32767, and at 50 percent 16383.5,
  // rounded to 16384.
  const double limit = RoundEven((std::pow(2.0, Wave.Bits) / 2 - 1) * PeakPercent / 100);
  WaveType wave = Wave;
  ExpandWave(wave);
  const int32_t n = wave.Length;
  // Scaled values wait in doubles because a level above 1 can carry them past the sample range
  // before the common peak is known.
  std::vector<double> left(static_cast<size_t>(n) + 1), right;
  double peak = 0;
  auto scale = [&](const SampleArray& channel, double factor, std::vector<double>& out) {
    for (int32_t i = 1; i <= n; ++i) {
      out[static_cast<size_t>(i)] = RoundEven(channel[i] * factor);
      peak = std::max(peak, std::fabs(out[static_cast<size_t>(i)]));
    }
  };
  if (wave.Channels == 2) {
    right.resize(left.size());
    // A Side of 5 gives factors 0.5 and 1.5, and -10 doubles the left and silences the right. Both
    // calls feed the same peak, so the later reduction keeps the balance.
    scale(wave.Left, Level * (1 - Side / 10.0), left);
    scale(wave.Right, Level * (1 + Side / 10.0), right);
  } else {
    scale(wave.Left, Level, left);
  }
  // Only ever reduces when the limit is not negative: a peak of 40000 against 32767 gives about
  // 0.819, while a quieter wave keeps factor 1.
  const double factor = limit < peak ? limit / peak : 1;
  auto store = [&](const std::vector<double>& values, SampleArray& channel) {
    channel.Redim(n);
    for (int32_t i = 1; i <= n; ++i) {
      channel[i] = RoundInteger(factor == 1 ? values[static_cast<size_t>(i)]
                                            : values[static_cast<size_t>(i)] * factor);
    }
  };
  store(left, wave.Left);
  if (wave.Channels == 2) {
    store(right, wave.Right);
  } else {
    wave.Right.Redim(0);
  }
  // The channels now hold one value per position, so the run lists must be empty to agree with
  // them.
  wave.Compacted = false;
  wave.LeftSegs.Redim(0);
  wave.RightSegs.Redim(0);
  wave.LeftSegCount = wave.RightSegCount = 0;
  return wave;
}

WaveType MakeWavWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                     double Speed, int32_t& PeakPercent) {
  const WaveType& stored = Source.WavSample;
  if (stored.Channels == 0 || stored.Bits == 0 || stored.SampleRate == 0 || stored.Length == 0) {
    Source.WavSample = NewEmptyWave();
  }
  WorkSample work = CutRange(Source);
  int32_t mode = Source.WavMode;
  // A period needs two marks. This also keeps the division by MarkCount - 1 below from dividing by
  // zero.
  if (mode == 2 && work.MarkCount <= 1) mode = 1;
  const bool repeat = Source.WavLoop == 1;

  // A mode other than 1, 2 or 3 leaves this zero record in place, and it still goes through
  // conversion and levelling.
  WaveType wave = Wave_ZeroRecord();
  if (mode == 1) {
    wave = CutOrRepeat(context, Source, std::move(work.Wave), repeat);
  } else if (mode == 2) {
    // The average distance between neighbouring marks is the period: marks at 1, 101 and 203 give
    // 202 / 2 = 101 samples, which at 22050 Hz is a base frequency of 218.
    int64_t spans = 0;
    for (int32_t k = 1; k < work.MarkCount; ++k) {
      spans += int64_t{work.Marks[k + 1].Position} - work.Marks[k].Position;
    }
    const int32_t period = RoundLong(static_cast<double>(spans) / (work.MarkCount - 1));
    // Marks that share one position give a period of 0, which must not reach the division below.
    if (period == 0) return Wave_ZeroRecord();
    const int32_t base_frequency = RoundLong(static_cast<double>(work.Wave.SampleRate) / period);
    if (context.YieldStopped()) return EmptyWave();
    NumberedArray<ReplayPointType> points = ReplayPoints(Source, base_frequency);
    if (context.YieldStopped()) return EmptyWave();
    float duration = Source.Duration;
    wave = ReplayByPeriods(context, work.Wave, work.Marks, points, Speed, duration, repeat);
  } else if (mode == 3) {
    float duration = Source.Duration;
    wave = ReplayByCurves(context, work.Wave, Source.PitchCurve, Source.VolumeCurve, Speed,
                          duration, repeat);
  }
  if (context.YieldStopped()) return EmptyWave();
  int32_t channels = OutChannels, rate = OutSampleRate, bits = OutBits;
  const WaveType converted = ConvertWaveFormat(wave, channels, rate, bits);
  // Levelling follows conversion so that the peak limit is measured at the output bit depth.
  // Volume is a percentage: 80 with a Level of 0.5 gives 0.4.
  return ApplyLevelSideAndPeak(converted, Source.Volume / 100.0 * Level, Side, PeakPercent);
}

}  // namespace warpwheel
