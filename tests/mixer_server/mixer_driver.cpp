// Driving an in-process MixerClass in tests.
#include "tests/mixer_server/mixer_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "mixer_server/mixer_format.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

using namespace wavecore;
using namespace blendrick;

// Each driver stands for a server process of its own: the format starts unset.
MixerDriver::MixerDriver()
    : mixer_((MixBits = MixChannels = MixSampleRate = MixTempo = 0, loop_)) {}

// LongLst(n) has room for elements 0 to n, so copying from data() + 1 leaves element 0 alone: {3,
// 7} becomes 0, 3, 7, and an empty vector gives element 0 only.
BoundedArray<int32_t> MixerDriver::List(const std::vector<int32_t>& values) {
  BoundedArray<int32_t> list{.Lower = 0, .Items = LongLst(static_cast<int64_t>(values.size()))};
  std::copy(values.begin(), values.end(), list.Items.data() + 1);
  return list;
}

void MixerDriver::Inject(int32_t task, int32_t track, const std::vector<int32_t>& values) {
  mixer_.InjectTrackData(task, track, List(values));
}

void MixerDriver::Format(int32_t bits, int32_t channels, int32_t rate, float tick_time,
                         int32_t tempo) {
  // The task list holds whole numbers only, so the tick time travels as its bit pattern; a plain
  // conversion would turn 0.01 into 0.
  Inject(3, 0, {bits, channels, rate, std::bit_cast<int32_t>(tick_time), tempo});
}

void MixerDriver::SourceWave(int32_t track, const WaveType& wave) {
  BoundedArray<int32_t> list{.Lower = 0};
  Wave_ToLongLst(wave, list.Items);
  mixer_.InjectTrackData(1, track, list);
}

void MixerDriver::TrackData(int32_t track, const TrackSettings& s) {
  // Four settings and the position count come first, then three values per position in the order
  // Ticks, Side, Volume, which is not PlayAt's own order. One default position gives 1, 0, 100,
  // 100, 1, 0, 0, 100.
  std::vector<int32_t> values{s.Active, s.Side, s.Volume, s.TrimHeight,
                              static_cast<int32_t>(s.Positions.size())};
  for (const PlayAt& p : s.Positions) values.insert(values.end(), {p.Ticks, p.Side, p.Volume});
  Inject(2, track, values);
}

// The timer is ticked before the status is looked at, so a mixer already at rest answers {3} and
// not an empty list.
std::vector<int32_t> MixerDriver::RunUntilIdle() {
  std::vector<int32_t> statuses;
  // The bound turns a mixer that never reports status 3 into a failed test instead of an endless
  // loop.
  for (int i = 0; i < 10000; ++i) {
    mixer_.MyTimer_Timer();
    statuses.push_back(mixer_.WorkingStatus);
    if (mixer_.WorkingStatus == 3) return statuses;
  }
  ADD_FAILURE() << "the mixer never came to rest";
  return statuses;
}

void MixerDriver::AddTrack(const WaveType& wave, const TrackSettings& settings) {
  // The new number is taken before the clone raises the count. Clone(0) appends a copy of the last
  // track, or of the spare record in an empty table, so both wave and settings must then be
  // replaced.
  const int32_t k = mixer_.TrackCount() + 1;
  Clone(0);
  SourceWave(k, wave);
  TrackData(k, settings);
  RunUntilIdle();
}

Versions MixerDriver::VersionsOf(int32_t track) const {
  const MixTrackType& t = mixer_.Track(track);
  return {.Data = t.DataVersion, .Mixed = t.MixedVersion, .Added = t.AddedVersion};
}

WaveType MixerDriver::ExtractTrack(int32_t track, int32_t from, int32_t to) {
  BoundedArray<int32_t> out = List({});
  mixer_.ExtractWavTrack(track, from, to, out);
  // The list is unpacked with the format in force now, so a format change must not come between
  // render and extraction.
  return Wave_FromLongLst(out.Items, MixFormat());
}

WaveType MixerDriver::ExtractTotal(int32_t& from, int32_t& to) {
  BoundedArray<int32_t> out = List({});
  // The mixer writes the positions it used into from and to; a caller wanting the whole total
  // again must set both back to 0.
  mixer_.ExtractWavTotal(from, to, out);
  return Wave_FromLongLst(out.Items, MixFormat());
}

namespace {

// Trailing zeros say nothing: a total may reach further than its last sounding sample.
std::vector<int32_t> Trimmed(std::vector<int32_t> values) {
  while (values.size() > 1 && values.back() == 0) values.pop_back();
  // One element stays even when it is 0, so silence compares equal as {0} on both sides.
  return values;
}

}  // namespace

std::vector<int32_t> MixerDriver::SumOfShares(bool right) const {
  std::vector<int32_t> sum(static_cast<std::size_t>(mixer_.TotalLength()) + 1, 0);
  for (int32_t k = 1; k <= mixer_.TrackCount(); ++k) {
    const MixTrackType& track = mixer_.Track(k);
    if (track.Active != 1) continue;
    // Expanding works in place, so it is done on a copy and the mixer's own track stays compacted.
    WaveType wave = track.MixedWave;
    Wave_Expand(wave);
    const SampleArray& channel = right ? wave.Right : wave.Left;
    // A share reaching past the total lengthens the sum, so the missing samples show up as a
    // difference.
    if (wave.Length >= static_cast<int32_t>(sum.size())) sum.resize(wave.Length + 1, 0);
    for (int32_t p = 1; p <= wave.Length; ++p) sum[p] += channel[p];
  }
  return Trimmed(sum);
}

std::vector<int32_t> MixerDriver::Total(bool right) const {
  const NumberedArray<int32_t>& total = right ? mixer_.TotalRight() : mixer_.TotalLeft();
  std::vector<int32_t> values(total.begin(), total.end());
  if (values.empty()) values.push_back(0);
  return Trimmed(values);
}

WaveType RampWave(int32_t n, int32_t channels, int32_t start, int32_t step, int32_t bits,
                  int32_t rate) {
  WaveType wave;
  wave.Bits = bits;
  wave.Channels = channels;
  wave.SampleRate = rate;
  wave.Length = n;
  wave.Left.Redim(n);
  wave.Right.Redim(channels == 2 ? n : 0);
  for (int32_t i = 1; i <= n; ++i) {
    wave.Left[i] = static_cast<Sample>(start + step * (i - 1));
    // The division rounds toward 0: a left sample of 5 gives -2 on the right.
    if (channels == 2) wave.Right[i] = static_cast<Sample>(-(start + step * (i - 1)) / 2);
  }
  return wave;
}

WaveType FlatWave(int32_t n, int32_t channels, Sample value, int32_t bits, int32_t rate) {
  // With step 0 the left channel is constant; in stereo the right one is still minus half the
  // value.
  return RampWave(n, channels, value, 0, bits, rate);
}
