// The beat library as the beat chooser holds it: every beat of the beats folder that has both a
// ".wav" file and a ".bmp" picture, in the order the child gave them and kept in "QvBeats.ini",
// with the beats installed with the program recorded there as originals. Plain code: the
// chooser window draws it.
#pragma once

#include <cstdint>
#include <string>

#include "kids/engine/song_model.h"
#include "platform/numbered_array.h"

namespace totloom {

// The chooser's own list; the open song's beats are another list.
struct BeatLibraryList {
  // In display order. Names are lower case while the files keep their own; pictures are read
  // with the list, sounds when first needed (Loaded).
  platform::NumberedArray<BeatType> BeatLibrary;
  int32_t BeatLibraryCount = 0;
  platform::NumberedArray<uint8_t> IsOriginal;  // 1: named in the protected list
  // 1..BeatLibraryCount; 0 none; -1: the beat named ReselectName at the next reading.
  int32_t SelectedNo = 0;
  std::string ReselectName;
  std::string ChosenName;  // the beat to select when nothing is selected
};

// The order and protection file of the beats folder.
std::string BeatOrderPath();
// The first time the folder is read: every ".wav" there is recorded as an original.
void InitProtectedList();
// Rebuilds the list from the folder: the beats paired and sorted, the selection fixed, the
// originals marked. Records the originals first when they are not yet.
void ReadBeatLibrary(BeatLibraryList& list);
// Marks the beats named in the protected list (its first 1000 names, case not counting).
void MarkOriginalBeats(BeatLibraryList& list);
// Reads the beat's sound, at most its first 3 seconds; Loaded even when the file cannot be read
// (the sound is then empty).
void LoadLibraryBeatWave(BeatLibraryList& list, int32_t beat_no);
// Writes the list's order: exactly one place per listed beat, 1..n.
void WriteBeatOrder(const BeatLibraryList& list);
// Swaps two places with their sounds, pictures and protection.
void SwapLibraryBeats(BeatLibraryList& list, int32_t a, int32_t b);
// The beat's file with that extension (".wav", ".bmp"), letter case not counting; empty when
// there is none.
std::string BeatFile(const std::string& name, const std::string& extension);
// The held sound's length in seconds; 0 for a sound without a rate.
float BeatDuration(const BeatType& beat);

// The files of the child's own beats. Each raises the run-time error of the file system's
// refusal; a file of the target's name in any letter case is never replaced.
//
// The name a new beat's wave file takes: its title, else "New" + n + the title for the first
// n from 1 that no file of the beats folder holds, letter case not counting.
std::string FreeBeatFileName(const std::string& title);
// Copies the wave file unchanged into the beats folder under the file name.
void CopyIntoBeatsFolder(const std::string& source, const std::string& file_name);
// Renames the beat's file with that extension to the new name; a file of that name in any case
// is refused ("File already exists") unless it is the beat's own.
void RenameBeatFile(const std::string& name, const std::string& new_name,
                    const std::string& extension);
// Deletes the beat's ".wav" and ".bmp" files where they are.
void DeleteBeatFiles(const std::string& name);

}  // namespace totloom
