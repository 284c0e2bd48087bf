// The renderer benchmarks' song held by a real mixing server.
#include "bench/mixed_bench_song.h"

#include <memory>
#include <string>

#include "bench/renderer_bench_song.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/local_server.h"

namespace songloom {

void HoldRendererBenchSong() {
  // The output format is set before the timing is derived and before FormatChanged tells the mixer
  // about it.
  OutBits = 16;
  OutChannels = 2;
  OutSampleRate = 44100;
  Song = RendererBenchSong();
  // The duration has to be in place before Song_DeriveTiming works on the song.
  Song.Duration = kRendererBenchSeconds;
  Song_DeriveTiming(Song);
  // The new server object is created before the assignment lets go of a mixer held from an earlier
  // call.
  LocalMixer = std::make_unique<LocalMixerClass>(platform::localserver::CreateServerObject(
      blendrick::kMixerClassId, std::string(SUITE_BIN_DIR) + "/" + blendrick::kMixerProgram));
  LocalMixer->ResetAll();
  LocalMixer->FormatChanged();
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    // Tracks count from 1, and each is registered before its wave and then its settings are sent
    // under the same number.
    LocalMixer->TrackClone(t);
    LocalMixer->SourceWavChanged(t, false);
    LocalMixer->TrackDataChanged(t);
  }
}

}  // namespace songloom
