// The song file readers, one per file version, chosen from one table, and the frame they share.
#pragma once

#include <functional>
#include <string>

#include "composer/engine/song.h"
#include "platform/outcome.h"
#include "platform/progress_view.h"
#include "wave_core/long_lst.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

// Reads a song file of one version into an empty song; on failure the song has no tracks and
// the reader has shown its message.
using SongReader = Outcome (*)(SongType& song, const std::string& path, ProgressView& progress);

// The reader of that exact "File Version", or nullptr for a version no reader reads.
SongReader SongReaderFor(double version);

Outcome ReadSongV1(SongType& song, const std::string& path, ProgressView& progress);
Outcome ReadSongV2(SongType& song, const std::string& path, ProgressView& progress);
Outcome ReadSongV3(SongType& song, const std::string& path, ProgressView& progress);
Outcome ReadSongV4(SongType& song, const std::string& path, ProgressView& progress);

// Gives the file's data blocks one after another, unscrambled; each is read only when asked
// for, so a block is decoded before the next is read.
using NextBlock = std::function<LongLst()>;

// What one version does with the three blocks of its file. Raises the run-time error that
// stopped the reading.
using SongBlocksReader = void (*)(SongType& song, const std::string& path,
                                  const NextBlock& next_block);

// The frame every reader shares: the progress texts, finding the data, the blocks handed to
// read_blocks, and the error path. Without "Data=" or after a run-time error the song's
// TrackCount is 0 and the message has been shown under "Error Loading File"; what the song
// holds otherwise is left as the reading left it.
Outcome ReadSongFile(SongType& song, const std::string& path, ProgressView& progress,
                     SongBlocksReader read_blocks);

}  // namespace songloom
