// Rendering a track's music cycle into the track's wave.
#include "composer/engine/track_mix.h"

#include <algorithm>

#include "composer/engine/output_format.h"
#include "composer/engine/render_time.h"
#include "composer/engine/stamp_tally.h"
#include "composer/engine/tune_build.h"
#include "platform/busy_pointer.h"
#include "platform/numbers.h"
#include "wave_core/sample_range.h"
#include "wave_core/wave_mix.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// True when mixing this wave alone at the start, at volume 100, centre and full scale, would
// give the wave itself: it holds samples, is expanded, in the output format with a channel
// count the mix keeps, its spare elements are 0 and no sample lies beyond full scale (a
// pattern's trim height above 100 lets 8-bit samples pass 127). Mixing a three-minute pattern
// costs far more than copying it.
bool MixWouldCopy(const WaveType& wave) {
  const bool stereo = wave.Channels == 2;
  if (wave.Length < 1 || wave.Compacted || wave.Bits != OutBits ||
      wave.SampleRate != OutSampleRate || !(wave.Channels == 1 || OutChannels == 2)) {
    return false;
  }
  const int64_t right_upper = stereo ? wave.Length : 0;
  if (wave.Left.Upper() != wave.Length || wave.Right.Upper() != right_upper || wave.Left[0] != 0 ||
      wave.Right[0] != 0) {
    return false;
  }
  if (wave.Bits != 8) return true;  // a 16-bit sample cannot lie beyond full scale
  const SampleRange full = SampleRangeOf(wave.Bits);
  auto within = [&full](const SampleArray& channel) {
    return std::all_of(channel.begin(), channel.end(),
                       [&full](Sample s) { return s >= full.Min && s <= full.Max; });
  };
  return within(wave.Left) && within(wave.Right);
}

// The track's wave, counted as held in the budget.
WaveType MixCycle(const TrackType& track, const SongType& song, RenderBudget& budget) {
  int32_t playing = 0;
  int32_t last_playing = 0;
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    if (track.Tunes[p].Mute == 0) {
      ++playing;
      last_playing = p;
    }
  }
  if (playing == 0) return Wave_NewEmpty();
  if (playing == 1) {
    const TuneType& tune = track.Tunes[last_playing];
    if (Tune_StartSample(tune, track.Kind, song) == 0 && MixWouldCopy(tune.Wave)) {
      return Wave_HeldCopy(tune.Wave, &budget);
    }
  }

  // The patterns' waves are read where they lie.
  WaveRefs waves(playing);
  NumberedArray<WavePlaceType> places(playing);
  int32_t n = 0;
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    const TuneType& tune = track.Tunes[p];
    if (tune.Mute != 0) continue;
    ++n;
    waves[n] = &tune.Wave;
    places[n] = WavePlaceType{.Start = Tune_StartSample(tune, track.Kind, song), .WaveNo = n};
  }
  WaveType mix = Wave_NewEmpty();
  Wave_MixRefs(waves, places, 100, 0, 100, mix, &budget);
  return mix;
}

}  // namespace

int32_t Tune_StartSample(const TuneType& tune, int32_t kind, const SongType& song) {
  // Its delay in ticks converts as every tick position of the song does, and a step cycle adds
  // its delay in steps, which shortens with the tempo as the steps themselves do; so a pattern
  // that is to follow another still does at any tempo.
  if (kind == TrackKind_BarCycle) return BarTicks_ToSamples(tune.StartTicks, song);
  const double tempo_factor = 100.0 / song.Tempo;
  const double seconds =
      double{song.TempoTickTime} * tune.StartTicks * tempo_factor +
      double{song.CycleTime} * tune.StartSteps * tempo_factor / tune.StepsPerCycle;
  return CLng(seconds * OutSampleRate);
}

void Track_MixOutput(TrackType& track, SongRender& render) {
  const SongType& song = render.Song();
  const int32_t used =
      track.Kind == TrackKind_SingleFile ? std::min(track.TuneCount, 1) : track.TuneCount;
  const int32_t refusals = render.MemoryRefusals();
  StampTally inputs;
  inputs.Add(track.ChangeStamp2);
  for (int32_t p = 1; p <= used; ++p) {
    TuneType& tune = track.Tunes[p];
    Tune_BuildWave(tune, track.Kind, render);
    inputs.AddBuilt(p, tune.PreparedStamp, tune.PreparedDigest);
  }
  if (render.MemoryRefusals() != refusals) {
    render.LetGoTrack(track);
    return;
  }
  if (inputs.Matches(track.StampSum, track.StampDigest)) return;

  const BusyPointerScope busy;
  render.RebuildTrack(track, inputs, [&](RenderBudget& budget) {
    switch (track.Kind) {
      case TrackKind_SingleFile:
        // A single file's copy of its pattern can fail for memory as a mix can.
        return Wave_HeldCopy(used == 1 ? track.Tunes[1].Wave : Wave_NewEmpty(), &budget);
      case TrackKind_BarCycle:
      case TrackKind_StepCycle:
        return MixCycle(track, song, budget);
      default:
        return Wave_NewEmpty();
    }
  });
}

void Track_MixOutput(TrackType& track, const SongType& song) {
  SongRender render(song);
  Track_MixOutput(track, render);
}

}  // namespace songloom
