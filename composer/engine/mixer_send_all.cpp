// Bringing the mixing server's copy of every track up to date.
#include "composer/engine/mixer_send_all.h"

#include <cstdint>
#include <string>

#include "composer/engine/local_mixer.h"
#include "composer/engine/song.h"
#include "composer/engine/song_render.h"

namespace songloom {

// Makes a single render before the loop, so the whole song is counted once rather than once per
// track.
void Mixer_SendAllTracks() {
  SongRender render(Song);
  Mixer_SendAllTracks(render);
}

void Mixer_SendAllTracks(SongRender& Render) {
  // Fetched once, before the loop. If a server is found gone here, it is replaced and handed the
  // whole song. One lost during the loop raises out of it, and the next call starts with a new
  // client.
  LocalMixerClass& mixer = LocalMixer_Use();
  for (int32_t n = 1; n <= Song.TrackCount; ++n) {
    mixer.SourceWavChanged(n, false, Render);
    mixer.TrackDataChanged(n);
  }
}

void Mixer_RegisterSong(LocalMixerClass& Mixer, platform::ProgressView* Progress) {
  Mixer.ResetAll();
  Mixer.FormatChanged();
  const int32_t count = Song.TrackCount;
  SongRender render(Song);
  for (int32_t t = 1; t <= count; ++t) {
    if (Progress) {
      Progress->SetStatus(" Processing Track " + std::to_string(t) + "/" + std::to_string(count));
    }
    // Must come before the two sends, as it makes both due; that is why the wave can go with Force
    // false.
    Mixer.TrackClone(t);
    Mixer.SourceWavChanged(t, false, render);
    Mixer.TrackDataChanged(t);
  }
}

void Mixer_RefreshSong(platform::ProgressView* Progress) {
  Mixer_RegisterSong(LocalMixer_Use(), Progress);
}

}  // namespace songloom
