// Adding and mixing of an instrument's sound sources, and the instrument's volume.
#include "instrument_maker/add_sound_sources.h"

#include <algorithm>
#include <new>

#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/mix_waves.h"
#include "platform/numbers.h"
#include "wave_core/sample_range.h"

namespace warpwheel {

using namespace platform;

namespace {

// Turns an instrument into one finished wave: makes its active sources in order, mixes them by
// start time and weight, then applies the instrument's volume. The waves and their mix entries
// share the source's index, which ties them together on the way into MixWaves. The context carries
// the stop request, checked between the stages, and receives the trim percent of the mix.
// AddSoundSources wraps this work to translate a failed allocation, while ApplyInstrumentVolume
// can also be used on a wave by itself.
WaveType AddSources(MakeContext& context, InstrumentType& instrument, int32_t& time_percent,
                    int32_t& pitch_percent, double gain, int32_t& side, int32_t peak_percent,
                    bool show_progress) {
  if (time_percent < 1 || time_percent > 5000) time_percent = 100;
  if (pitch_percent < 1 || pitch_percent > 1000) pitch_percent = 100;
  side = std::clamp(side, -10, 10);
  const int32_t count = instrument.SoundSourceCount;
  // Inactive sources keep a default wave and entry in their slot, so the numbering stays that of
  // the instrument.
  NumberedArray<WaveType> waves(std::max(count, 0));
  NumberedArray<MixEntryType> entries(std::max(count, 0));
  for (int32_t i = 1; i <= count; ++i) {
    SoundSourceType& source = instrument.SoundSources[i];
    if (source.Active == 1) {
      waves[i] = MakeSoundSource(context, source, time_percent, pitch_percent, gain, side, 80,
                                 show_progress);
      // Start times stretch with the sources: 2 seconds at 150 percent become 3. A MultiplyPercent
      // of 30 gives weights 0.7 for adding and 0.3 for multiplying.
      entries[i] = MixEntryType{
          .StartSeconds =
              static_cast<float>(static_cast<double>(source.StartTime) * time_percent / 100),
          .AddWeight = static_cast<float>((100 - source.MultiplyPercent) / 100.0),
          .Balance = 0,
          .MultiplyWeight = static_cast<float>(source.MultiplyPercent / 100.0),
          .WaveNo = 0};
    }
    // Waiting work gets its turn after every source, also an inactive one; on a stop the waves
    // made so far are dropped.
    if (context.YieldStopped()) return EmptyWave();
  }
  if (show_progress) context.Progress("Adding");
  WaveType mix = MixWaves(context, waves, entries, false, peak_percent, true, false);
  // Copied before the volume step, so it describes the mix alone.
  context.InstrumentTrimPercent = context.MixTrimPercent;
  // At 100 the mix is returned as MixWaves left it, still compacted; any other value returns an
  // expanded wave. 0 is no default here: it silences the instrument.
  if (instrument.InstrumentVolume != 100) {
    if (context.StopMaking) return EmptyWave();
    mix = ApplyInstrumentVolume(context, std::move(mix), instrument.InstrumentVolume);
  }
  // Catches a stop during mixing or scaling, so "Done" is not reported for an abandoned wave.
  if (context.StopMaking) return EmptyWave();
  if (show_progress) context.Progress("Done");
  return mix;
}

}  // namespace

WaveType AddSoundSources(MakeContext& context, InstrumentType& Instrument, int32_t& TimePercent,
                         int32_t& PitchPercent, double Gain, int32_t& Side, int32_t PeakPercent,
                         bool ShowProgress) {
  try {
    return AddSources(context, Instrument, TimePercent, PitchPercent, Gain, Side, PeakPercent,
                      ShowProgress);
  } catch (const std::bad_alloc&) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
}

WaveType ApplyInstrumentVolume(MakeContext& context, WaveType Wave, int32_t Percent) {
  // The scaling reads one stored sample for each position up to Length, so runs must be written
  // out first.
  ExpandWave(Wave);
  const SampleRange range = SampleRangeOf(Wave.Bits);
  const double factor = Percent / 100.0;
  const int32_t length = Wave.Length;
  auto scale = [&](const SampleArray& channel) {
    if (channel.Upper() < length) throw AppError(ErrorNumber::SubscriptOutOfRange);
    SampleArray out(length);
    const Sample* s = channel.data();
    // A 16-bit sample of 30000 at 150 percent gives 45000 and is held to 32767.
    for (int32_t i = 1; i <= length; ++i) out[i] = RoundClip(s[i] * factor, range);
    return out;
  };
  Wave.Left = scale(Wave.Left);
  if (context.YieldStopped()) return EmptyWave();
  if (Wave.Channels == 2) {
    Wave.Right = scale(Wave.Right);
    if (context.YieldStopped()) return EmptyWave();
  } else {
    Wave.Right = SampleArray(length);
  }
  // The flag, runs and counts are reset together, since old runs would no longer match the scaled
  // samples.
  Wave.Compacted = false;
  Wave.LeftSegs = NumberedArray<WaveSegType>();
  Wave.RightSegs = NumberedArray<WaveSegType>();
  Wave.LeftSegCount = 0;
  Wave.RightSegCount = 0;
  return Wave;
}

}  // namespace warpwheel
