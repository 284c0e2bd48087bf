// The tune library: every tune file of the tunes folder, in the order the child gave them and
// kept in "QvTunes.ini" beside them. Plain code: the chooser window draws it.
#pragma once

#include <cstdint>
#include <string>

#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "platform/numbered_array.h"

namespace totloom {

// Where a library tune came from: its file, and whether the tune reader could use it. A tune
// read from a file of its own is test-played, cached and deleted through that file; one the
// reader could not use is neither rendered nor written.
struct TuneLibraryEntry {
  std::string File;  // the full path of its ".QvTun" file
  bool Readable = false;
};

// Process-wide, in display order; TuneLibraryCount 0: not loaded (or empty), so the next
// loading reads the folder again.
extern platform::NumberedArray<KidsTuneType> TuneLibrary;
extern platform::NumberedArray<TuneLibraryEntry> TuneLibraryEntries;
extern int32_t TuneLibraryCount;

// The order file of the tunes folder.
std::string TuneOrderPath();
// Reads the folder's tunes through the reader in the order of "QvTunes.ini" (a tune without a
// position after the others, equal positions in name order).
void ReadTuneLibrary(TunOpnSavClass& reader);
// Reads the library with the busy pointer and picture shown, then empties the help clue.
void LoadTuneLibrary(TunOpnSavClass& reader);
// Writes the library's order: the section emptied, then each named tune at its place 1..n.
void WriteTuneOrder();
// A tune of the maker: its creator's first ten letters, in lower case, are "quillavant".
bool IsOriginalTune(const KidsTuneType& tune);
// Swaps two library places with their entries.
void SwapLibraryTunes(int32_t a, int32_t b);

}  // namespace totloom
