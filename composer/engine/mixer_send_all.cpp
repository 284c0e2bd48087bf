// Bringing the mixing server's copy of every track up to date.
#include "composer/engine/mixer_send_all.h"

#include <cstdint>

#include "composer/engine/local_mixer.h"
#include "composer/engine/song.h"

namespace songloom {

void Mixer_SendAllTracks() {
  LocalMixerClass& mixer = LocalMixer_Use();
  for (int32_t n = 1; n <= Song.TrackCount; ++n) {
    mixer.SourceWavChanged(n, false);
    mixer.TrackDataChanged(n);
  }
}

}  // namespace songloom
