// The mixer-line services behind the library's exports: recording sources, their selection and
// volumes, and the playback lines with their volumes and mutes.
//
// Each call finds the first mixer device that has a destination of the kind it needs, works on
// that destination and closes the device again; nothing is kept between calls. Every result is
// 1 for success and 0 for failure, including "no mixer".
#pragma once

#include <cstdint>

#include "sound_services/soundhatch6/mixer_backend.h"

namespace soundhatch6 {

// The most sources or lines a call reports or addresses: the room every caller provides.
inline constexpr int32_t kMaxLines = 50;
// The most bytes a line's name takes in a names buffer, its terminating zero included.
inline constexpr int32_t kMaxNameBytes = 64;

// Lists the recording sources: *count sources, *selected the selected one (-1 when none),
// volumes[0..count-1] their volumes (left as they were for a source without one) and their
// names one after another in `names`, each ended by a zero byte. *count is set even when
// reading the selection fails.
int32_t ListRecordingSources(MixerSystem& system, int32_t* count, int32_t* selected,
                             int32_t* volumes, char* names);

// Selects recording source `source`, limited to the sources there are, and deselects the others.
int32_t SelectRecordingSource(MixerSystem& system, int32_t source);

// Sets the volume of recording source `source` (limited to the sources there are). The volume is
// taken as unsigned and limited to 65535. 0 when the source has no volume control.
int32_t SetRecordingVolume(MixerSystem& system, int32_t source, int32_t volume);

// Lists the playback lines: line 0 is the master, lines 1..*count-1 the sources feeding the
// speakers. mutes[] and volumes[] get one value per line (left as they were where the line has
// no such control); names follow one another in `names`, the master's first.
int32_t ListPlaybackLines(MixerSystem& system, int32_t* count, int32_t* mutes, int32_t* volumes,
                          char* names);

// Sets playback line `line`: its mute unless `mute` is -1, then its volume unless `volume` is -1.
// A control the line lacks is skipped. 0 for a line that does not exist.
int32_t SetPlaybackLine(MixerSystem& system, int32_t line, int32_t volume, int32_t mute);

}  // namespace soundhatch6
