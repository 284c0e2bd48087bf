// The edit copy buffers, empty at program start.
#include "composer/engine/copy_buffers.h"

namespace songloom {

// Defines the storage of the copy buffers, each with a flag that starts false; Edit_Paste checks
// the flag of the buffer it is asked for before reading it, so empty contents are not pasted.
TrackType CopiedTrack;
bool CopiedTrackReady = false;

NumberedArray<TuneType> CopiedCycle = NumberedArray<TuneType>(0);
int32_t CopiedCycleCount = 0;
int32_t CopiedCycleKind = 0;
bool CopiedCycleReady = false;

NumberedArray<PlayPosType> CopiedPlayPos = NumberedArray<PlayPosType>(0);
int32_t CopiedPlayPosCount = 0;
bool CopiedPlayPosReady = false;

TuneType CopiedPattern;
int32_t CopiedPatternKind = 0;
bool CopiedPatternReady = false;

TrackType BackupTrack;
bool BackupTrackHeld = false;

EffectSetType CopiedEffectSet;
bool EffectSetCopied = false;

}  // namespace songloom
