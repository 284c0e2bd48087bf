// The memory of a song's mixed wave as the composer's Save As Wav and `songtool render --song`
// make it: the rendered song handed to a mixing server (its own class, in this process), the
// server's renders and total, the total handed out packed and unpacked into the wave.
//
// The song is the sample song with its beat's second pattern delayed 1000 steps (125 s), the
// longest delay a song may hold; played as it comes (2:37) and with every track's play positions
// repeated for ten minutes. The song's own render is made first and not counted: the composer
// holds it in its own process. peak_x_out is the most heap the mixing held beyond that against
// the wave it made (out_MB, 16-bit stereo), the goal at most about 2; held_x_out is what the
// mixer holds when it has come to rest: its copy of every track's wave and each track's kept
// sound over the song, which a song of tracks sounding together makes larger than its output.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "bench/heap_peak.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/track_mix.h"
#include "composer/files/open_save_class.h"
#include "mixer_server/mixer_class.h"
#include "platform/localserver/event_loop.h"
#include "platform/memory_policy.h"
#include "platform/progress_view.h"
#include "wave_core/wave_pack.h"

using namespace platform;
using namespace platform::localserver;
using namespace wavecore;
using namespace blendrick;
using namespace songloom;

namespace {

// Memory is used as the programs that work on whole songs use it.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

// The sample song, its beat's second pattern delayed 1000 steps; with minutes above 0 every
// track plays every four bars (the bells two bars later) for that long.
void LoadLongSong(int32_t minutes) {
  OutBits = 16;
  OutChannels = 2;
  OutSampleRate = 44100;
  platform::NoProgressView progress;
  if (!OpenSaveClass(progress).Load_Song(std::string(SUITE_BIN_DIR) + "/Samples/Sample01.QvCmp")) {
    throw AppError(ErrorNumber::FileNotFound);
  }
  Song.Tracks[1].Tunes[2].StartSteps = 1000;
  if (minutes == 0) return;
  const int32_t plays = minutes * 60 / 8;  // four 2-second bars apart
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    TrackType& track = Song.Tracks[t];
    track.PlayPos.Redim(plays);
    track.PlayPosCount = plays;
    for (int32_t i = 1; i <= plays; ++i) {
      track.PlayPos[i] = {
          .PosTicks = (i - 1) * 4 * Song.TicksPerCycle + (t == 2 ? 2 * Song.TicksPerCycle : 0),
          .Volume = 100,
          .Side = 0};
    }
  }
}

void BM_SongMixMemory(benchmark::State& state) {
  uint64_t out_bytes = 0;
  uint64_t peak_bytes = 0;
  uint64_t held_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LoadLongSong(static_cast<int32_t>(state.range(0)));
    for (int32_t t = 1; t <= Song.TrackCount; ++t) Track_MixOutput(Song.Tracks[t], Song);
    const uint64_t before = HeapPeak_InUse();
    HeapPeak_Reset();
    state.ResumeTiming();

    LongLst packed;
    {
      EventLoop loop;
      auto mixer = std::make_shared<MixerClass>(loop);
      LocalMixer = std::make_unique<LocalMixerClass>(mixer);
      Mixer_RegisterSong(*LocalMixer, nullptr);
      while (mixer->WorkingStatus != MixerStatus_Idle) mixer->MyTimer_Timer();
      held_bytes = HeapPeak_InUse() - before;
      int32_t from = 0;
      int32_t to = 0;
      LocalMixer->ExtractWavTotal(from, to, packed);
      LocalMixer.reset();
    }
    const WaveType wave = Wave_FromLongLst(std::exchange(packed, LongLst()), OutputFormat());

    state.PauseTiming();
    peak_bytes = HeapPeak_Most() - before;
    out_bytes = (wave.Left.Size() + wave.Right.Size()) * sizeof(Sample);
    Song = SongType();
    state.ResumeTiming();
  }
  HeapPeak_Count(state, out_bytes, peak_bytes, "held_x_out", held_bytes);
}

BENCHMARK(BM_SongMixMemory)
    ->Arg(0)
    ->Arg(10)
    ->ArgName("minutes")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
