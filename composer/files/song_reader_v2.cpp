// The reader of song files of version 2: a whole collection and the recordings' waves inside
// the file, and the current song block with source references and without Mute.
#include "composer/files/block_list.h"
#include "composer/files/old_source_reference.h"
#include "composer/files/old_wave_list.h"
#include "composer/files/song_block.h"
#include "composer/files/song_readers.h"

namespace songloom {

namespace {

void ReadBlocksV2(SongType& song, const std::string& path, const NextBlock& next_block) {
  const CollectionType collection = LongLstToReferenceCollection(next_block());
  LongLstToLoadedWavesOld(song, next_block(), path);
  const SongBlockLayout layout{
      .HasMute = false,
      .SingleFileHasOnePattern = true,
      .ReadSource =
          [&](BlockReader& r) {
            const int32_t group_no = r.Value();
            const int32_t item_no = r.Value();
            return SourceOfReference(song, collection, group_no, item_no);
          },
  };
  LongLstToSong(song, next_block(), layout);
}

}  // namespace

Outcome ReadSongV2(SongType& song, const std::string& path, ProgressView& progress) {
  return ReadSongFile(song, path, progress, ReadBlocksV2);
}

}  // namespace songloom
