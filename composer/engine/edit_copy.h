// Copying and pasting a track, a music cycle, a track's play positions or a pattern through the
// edit copy buffers.
#pragma once

#include <cstdint>

namespace songloom {

// What Edit_Copy and Edit_Paste work on; other values do nothing.
enum EditWhat : int16_t {
  EditWhat_Track = 1,
  EditWhat_Cycle = 2,     // every pattern of the track, their count and the track's kind
  EditWhat_PlayPos = 3,   // the track's play positions
  EditWhat_Pattern = 11,  // the track's current pattern
};

// Fills one copy buffer from the current track and sets its flag; the song does not change.
// A track without play positions gives a message for EditWhat_PlayPos and clears that buffer's
// flag.
void Edit_Copy(int16_t What);

// Pastes one copy buffer into the current track: a copied track is inserted after it (see
// Track_Add), a music cycle or the play positions replace the track's own, a pattern is
// appended after its last pattern. An empty buffer, or a pattern copied from a track of
// another kind, gives a message and changes nothing.
void Edit_Paste(int16_t What);

}  // namespace songloom
