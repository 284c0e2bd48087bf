// The reader of song files of version 3: the current wave blocks, and the current song block
// without the patterns' Mute value.
#include "composer/files/song_block.h"
#include "composer/files/song_readers.h"
#include "composer/files/wave_blocks.h"

namespace songloom {

namespace {

void ReadBlocksV3(SongType& song, const std::string&, const NextBlock& next_block) {
  LongLstToMyRecordings(song, next_block());
  LongLstToLoadedWaves(song, next_block());
  LongLstToSong(song, next_block(), SongBlockLayout{.HasMute = false});
}

}  // namespace

Outcome ReadSongV3(SongType& song, const std::string& path, ProgressView& progress) {
  return ReadSongFile(song, path, progress, ReadBlocksV3);
}

}  // namespace songloom
