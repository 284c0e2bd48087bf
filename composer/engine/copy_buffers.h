// The edit copy buffers: what the last Copy of each kind holds, for the next Paste.
//
// They live for the whole run of the program: a new, opened or merged song keeps them, and
// only the copy operations set their flags. The blocks and steps in them keep their source
// numbers, which index the open song's source-wave cache.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"
#include "platform/numbered_array.h"
#include "wave_core/effect_set.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

// A whole track.
extern TrackType CopiedTrack;
extern bool CopiedTrackReady;

// A track's music cycle: its patterns 1..CopiedCycleCount and the kind of its track.
extern NumberedArray<TuneType> CopiedCycle;
extern int32_t CopiedCycleCount;
extern int32_t CopiedCycleKind;
extern bool CopiedCycleReady;

// A track's play positions 1..CopiedPlayPosCount.
extern NumberedArray<PlayPosType> CopiedPlayPos;
extern int32_t CopiedPlayPosCount;
extern bool CopiedPlayPosReady;

// One pattern and the kind of its track.
extern TuneType CopiedPattern;
extern int32_t CopiedPatternKind;
extern bool CopiedPatternReady;

// The current track as it was when the music-cycle editor opened, put back when the editor is
// cancelled. While the editor is open (BackupTrackHeld) it counts as a user of source waves and
// effect sets, as the copy buffers do, and is renumbered with the song: the editor's clean-ups
// keep what the put-back track plays.
extern TrackType BackupTrack;
extern bool BackupTrackHeld;

// One effect set, copied in the effect-set editor.
extern EffectSetType CopiedEffectSet;
extern bool EffectSetCopied;

}  // namespace songloom
