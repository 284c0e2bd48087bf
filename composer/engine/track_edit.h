// Adding, selecting, renaming and deleting the song's tracks.
//
// Each operation keeps the mixing server's track table in step with the song's track list,
// marks the song changed when it changed it, and asks the windows to redraw what they show.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

// Process-wide: the track that Track_Select selected last; 0 at program start.
extern int32_t LastSelectedTrack;

// Modes of Track_Add.
inline constexpr int32_t kTrackAddNew = 0;     // a new track of TrackKind
inline constexpr int32_t kTrackAddCopied = 1;  // the copied track
// TrackKind of Track_Add: the kind of the track the new one starts as a copy of.
inline constexpr int32_t kTrackKindKeep = -1;

// Inserts a track after the current track and makes it current: a new track with the
// new-track defaults named "New Track <n>", or the copied track named "Copied Track <n>".
// The mixing server gets a clone at that place, then the track's wave and data.
void Track_Add(int32_t Mode, int32_t TrackKind);

// Makes TrackNo the current track and redraws the header boxes of the new current track, of
// the track selected last and of the previous current track, each once at most.
void Track_Select(int32_t TrackNo);

// Cleans Name in place (SanitizeName) and, when it then differs from the track's name, gives
// it to the track. A fault ends the rename without a message.
void Track_Rename(int32_t TrackNo, std::string& Name);

// Deletes the current track after asking; refuses the last track and a song without a
// current track. The track that takes its place, or the new last track, becomes current.
void Track_Delete();

}  // namespace songloom
