// The reader of song files of version 4, the version written now.
#include "composer/files/song_block.h"
#include "composer/files/song_readers.h"
#include "composer/files/wave_blocks.h"

namespace songloom {

namespace {

void ReadBlocksV4(SongType& song, const std::string&, const NextBlock& next_block) {
  LongLstToMyRecordings(song, next_block());
  LongLstToLoadedWaves(song, next_block());
  LongLstToSong(song, next_block());
}

}  // namespace

Outcome ReadSongV4(SongType& song, const std::string& path, ProgressView& progress) {
  return ReadSongFile(song, path, progress, ReadBlocksV4);
}

}  // namespace songloom
