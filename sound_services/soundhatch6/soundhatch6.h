// The entry points of libsoundhatch6.so, the sound card's mixer lines, as programs bind them by
// name. Each returns 1 for success and 0 for failure; with no sound card every call gives 0.
//
// Callers provide room for 50 sources or lines and 64 bytes per name (its zero byte included);
// the library writes no more.
#pragma once

#include <cstdint>

extern "C" {

// Recording sources: count, the selected source (-1 when none), each source's volume (0..65535)
// and their names, each ended by a zero byte.
int32_t Service21(int32_t* count, int32_t* selected, int32_t* volumes, char* names);
// Selects a recording source.
int32_t Service22(int32_t source);
// Sets a recording source's volume.
int32_t Service24(int32_t source, int32_t volume);
// Playback lines, the master first: count, mutes, volumes and names.
int32_t Service25(int32_t* count, int32_t* mutes, int32_t* volumes, char* names);
// Sets a playback line's volume and mute; -1 leaves either unchanged.
int32_t Service26(int32_t line, int32_t volume, int32_t mute);
}
