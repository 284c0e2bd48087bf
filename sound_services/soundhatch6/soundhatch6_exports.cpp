// The library's exports: the mixer-line services on the system's ALSA mixers.
#include "sound_services/soundhatch6/soundhatch6.h"

#include "sound_services/soundhatch6/alsa_mixer.h"
#include "sound_services/soundhatch6/mixer_lines.h"

// Gives outside programs five C-callable mixer services, all built the same way. A call makes its
// own AlsaMixerSystem, hands it with the caller's arguments untouched to the matching function in
// the soundhatch6 namespace, and passes that function's result straight back. Nothing here
// outlives a call, so the services share no state and need no set order. Default visibility keeps
// the names bindable even in a build that hides symbols.
#define SOUNDHATCH6_EXPORT __attribute__((visibility("default")))

using soundhatch6::AlsaMixerSystem;

extern "C" {

SOUNDHATCH6_EXPORT int32_t Service21(int32_t* count, int32_t* selected, int32_t* volumes,
                                     char* names) {
  AlsaMixerSystem system;
  return soundhatch6::ListRecordingSources(system, count, selected, volumes, names);
}

SOUNDHATCH6_EXPORT int32_t Service22(int32_t source) {
  AlsaMixerSystem system;
  return soundhatch6::SelectRecordingSource(system, source);
}

SOUNDHATCH6_EXPORT int32_t Service24(int32_t source, int32_t volume) {
  AlsaMixerSystem system;
  return soundhatch6::SetRecordingVolume(system, source, volume);
}

SOUNDHATCH6_EXPORT int32_t Service25(int32_t* count, int32_t* mutes, int32_t* volumes,
                                     char* names) {
  AlsaMixerSystem system;
  return soundhatch6::ListPlaybackLines(system, count, mutes, volumes, names);
}

SOUNDHATCH6_EXPORT int32_t Service26(int32_t line, int32_t volume, int32_t mute) {
  AlsaMixerSystem system;
  return soundhatch6::SetPlaybackLine(system, line, volume, mute);
}
}
