// Beats: loading them from the beat library and handing them between a song and its tunes.
#pragma once

#include <cstdint>
#include <string>

#include "kids/engine/song_model.h"

namespace totloom {

// Two beats are the same beat when their names match ignoring letter case and their file
// stamps are equal.
bool SameBeat(const BeatType& a, const BeatType& b);

// Every step of the tune gets a copy of the song's beat BeatNo when it is on and the number is
// one of the song's; any other step an empty beat with the blank picture.
void FetchTuneBeats(const KidsSongType& song, KidsTuneType& tune);
// Every step that is on and carries a named beat gets the number of the same beat in the song,
// which is appended when the song lacks it; its own beat is then emptied (blank picture).
void StoreTuneBeats(KidsSongType& song, KidsTuneType& tune);
// The song's number of the library beat `name`, appended and loaded when the song lacks it;
// 0 for an empty name or one the library does not hold.
void FindOrAddSongBeat(KidsSongType& song, const std::string& name, int32_t& beat_no);

// Reads the beat `name` from the library (sound cut to 5 seconds, picture, stamp). A missing
// file empties the record; a sound of no samples leaves it as it was.
void LoadBeat(BeatType& beat, const std::string& name);
// Reads the beat's sound and stamp again under its own name (an empty sound and stamp when the
// file is gone, the name kept) and its picture; Loaded becomes true.
void ReloadBeat(BeatType& beat);

}  // namespace totloom
