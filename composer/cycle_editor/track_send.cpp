// The edited track handed to the mixing server.
#include "composer/cycle_editor/track_send.h"

#include "composer/engine/local_mixer.h"
#include "composer/engine/song.h"
#include "platform/reporting_failure.h"

namespace songloom {

void CurrentTrack_Send() {
  platform::ReportingFailure([] { LocalMixer_Use().SourceWavChanged(Song.CurTrack, false); });
}

}  // namespace songloom
