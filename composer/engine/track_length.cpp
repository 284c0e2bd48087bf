// The length in ticks of a pattern and of a track's music cycle.
#include "composer/engine/track_length.h"

#include <algorithm>
#include <cmath>

#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// The frequency ratio of one semitone.
constexpr double kSemitone = 1.0594630943592953;

int32_t SingleFileTicks(const TuneType& tune, const SongType& song) {
  if (tune.BlockCount < 1) return 0;
  const NoteType& block = tune.Blocks[1];
  const int32_t s = block.SourceNo;
  if (s < 1 || s > song.LoadedWaveCount) return 0;
  const WaveType& wave = song.LoadedWaves[s].Wave;
  if (wave.SampleRate <= 0) return 0;
  return CLng(Source_Ticks(wave, block.Pitch, song));
}

int32_t StepCycleTicks(const TuneType& tune, const SongType& song) {
  const float step_time = song.CycleTime / static_cast<float>(tune.StepsPerCycle);
  const double st = step_time;
  return CLng((st * tune.StartSteps / song.TickTime + tune.StartTicks) +
              st * tune.StepCount * tune.Repeats / song.TickTime);
}

}  // namespace

double Source_Ticks(const WaveType& wave, int32_t pitch, const SongType& song) {
  const double seconds = static_cast<double>(wave.Length) / wave.SampleRate;
  // A tick lasts as long as the mixing server makes it when it places the track's wave, so a
  // block ends where its wave does at every tempo.
  const double tick_seconds = blendrick::Tick_ToSeconds(song.TempoTickTime, 1, song.Tempo);
  return seconds * std::pow(kSemitone, -pitch) / tick_seconds;
}

void Tune_CalcLength(TuneType& tune, int32_t kind, const SongType& song) {
  switch (kind) {
    case TrackKind_SingleFile:
      tune.LengthTicks = SingleFileTicks(tune, song);
      break;
    case TrackKind_BarCycle:
      tune.LengthTicks =
          Narrow<int32_t>(int64_t{tune.TicksPerCycle} * tune.Repeats + tune.StartTicks);
      break;
    case TrackKind_StepCycle:
      tune.LengthTicks = StepCycleTicks(tune, song);
      break;
    default:
      break;
  }
}

void Track_CalcLength(TrackType& track, const SongType& song) {
  if (track.Kind == TrackKind_SingleFile) {
    if (track.TuneCount < 1) {
      track.LengthTicks = 0;
      return;
    }
    Tune_CalcLength(track.Tunes[1], track.Kind, song);
    track.LengthTicks = track.Tunes[1].LengthTicks;
    return;
  }
  int32_t longest = 0;
  for (int32_t i = 1; i <= track.TuneCount; ++i) {
    Tune_CalcLength(track.Tunes[i], track.Kind, song);
    longest = std::max(longest, track.Tunes[i].LengthTicks);
  }
  track.LengthTicks = longest;
}

}  // namespace songloom
