// The wave list of song files of versions 1 and 2: the song's own recordings, carried inside
// the file with their samples.
//
//   entry count n, then per entry: Colour, FileName, Folder, the packed wave (a count m and
//   the m values of the packed, possibly compacted wave)
#pragma once

#include <cstdint>
#include <string>

#include "composer/engine/song.h"
#include "wave_core/long_lst.h"

namespace songloom {

using namespace wavecore;

// The colour of My Recording items made from an old file: blue.
inline constexpr int32_t kOldRecordingColour = 0xFF0000;

// Replaces the song's cache and MyRecordings with the list's entries: entry i becomes cache
// entry i (group and item 0, no date, stamp 0) and My Recording item i. An item keeps its
// stored folder when its file is still there; otherwise its wave is written into the song
// file's folder as <song name>_<stored name>, and the item names that file. Such a name is
// always one file in that folder; a file of that name with other content is never replaced:
// an existing file of the same content is taken instead, else the next free name with _2, _3,
// ... before the extension. Raises the run-time error of a damaged list before any file is
// written.
void LongLstToLoadedWavesOld(SongType& song, const LongLst& list, const std::string& song_path);

}  // namespace songloom
