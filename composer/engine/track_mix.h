// Rendering a track's music cycle into the track's wave.
#pragma once

#include "composer/engine/song.h"
#include "composer/engine/song_render.h"

namespace songloom {

// Builds every pattern the track uses (a single file: pattern 1; a cycle: every pattern, muted
// ones included) and brings the track's Wave up to date. Inputs: ChangeStamp2 and the built
// patterns; their sum is kept in StampSum, the exact stamps in StampDigest.
//
// Single file: a copy of pattern 1's wave. A cycle: the patterns that are not muted, each
// placed once at its own delay (StartTicks, and for a step cycle StartSteps as well) so that
// they sound together, mixed at volume 100, centre and full scale; an empty wave when every
// pattern is muted. The track's own volume, side, trim height and play positions are left to
// the mixing component. The patterns' waves are not changed. The track's wave is held against
// the budget of the whole render together with what the mixing server holds of it. A track of
// which any piece is refused for want of memory is left out whole: it lets go of its patterns
// and notes, and it and they are kept as refused, so the next render tries them again. Shows
// the busy pointer while it rebuilds.
void Track_MixOutput(TrackType& track, const SongType& song = Song);
// The same within a render that is under way.
void Track_MixOutput(TrackType& track, SongRender& render);

// The sample after which a pattern of a cycle of that kind starts in its track's wave: its delay
// (StartTicks, and for a step cycle StartSteps as well). "Overflow" when it leaves 32 bits.
int32_t Tune_StartSample(const TuneType& tune, int32_t kind, const SongType& song = Song);

}  // namespace songloom
