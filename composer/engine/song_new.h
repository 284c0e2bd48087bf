// A new song and a new track with their defaults.
#pragma once

#include <string>

#include "composer/engine/song.h"

namespace songloom {

// The folder of the last song opened or saved. The shell fills it from the settings at start-up
// and after each song dialog; a new song takes it as its SongDir.
extern std::string LastSongDir;

// Refills the song with a new song: 3.0 s and 200 ticks and 16 steps per cycle, 200 s long,
// tempo 100, the default texts, no effect sets, an empty cache and no recordings; then two
// tracks: "Track 01", a step cycle, and "Track 02", a bar cycle playing from tick 400. The
// caller registers the tracks with the mixing client. Cannot fail.
void Song_New(SongType& song);

// The four values that follow from the song's cycle time, ticks per cycle and duration:
// TickTime and TempoTickTime, equal and in single precision, TotalTicks and TotalCycles (rounded
// halves to even). Overflow when the total ticks do not fit 32 bits.
void Song_DeriveTiming(SongType& song);

// Makes a new track of the kind the record already holds: name "New", active, volume 100,
// side 0, trim height 80, one pattern of random blocks and an 8-step random rhythm, one play
// position (0, 100, 0) also in element 0, new random stamps and its length.
void Track_Init(TrackType& track, SongType& song = Song);

}  // namespace songloom
