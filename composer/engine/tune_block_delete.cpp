// Deleting one block from a pattern of the current track.
#include "composer/engine/tune_block_delete.h"

#include "composer/engine/composer_views.h"
#include "composer/engine/song.h"
#include "platform/message_sink.h"

namespace songloom {

using namespace platform;

// Takes one block out of a pattern of the current track, chosen by two process-wide numbers, then
// marks the pattern and the song changed and has the track's graph refreshed; it renders nothing
// itself.
int32_t DeleteTuneNo = 0;
int32_t DeleteBlockNo = 0;

void TuneBlock_Delete() {
  TrackType& track = Song.Tracks[Song.CurTrack];
  if (DeleteTuneNo < 1 || DeleteTuneNo > track.TuneCount) return;
  TuneType& tune = track.Tunes[DeleteTuneNo];
  if (tune.BlockCount == 1) {
    ShowMessage(track.TuneCount < 2 ? "Can not delete the last one."
                                    : "Can not delete the last one.\r\n"
                                      "You can delete the Pattern using \"X\" button.",
                "");
    return;
  }
  const int32_t b = DeleteBlockNo;
  if (b < 1 || b > tune.BlockCount) return;

  tune.BlockCount -= 1;
  // The shift still reads the old last place, so the array shrinks only afterwards: with 4 blocks
  // and b = 2, block 3 moves to 2, 4 to 3, then place 4 goes.
  for (int32_t i = b; i <= tune.BlockCount; ++i) tune.Blocks[i] = tune.Blocks[i + 1];
  tune.Blocks.RedimPreserve(tune.BlockCount);
  if (tune.CurBlock > tune.BlockCount) tune.CurBlock = tune.BlockCount;

  tune.ChangeStamp += 1;
  SongChanged = true;
  Arrangement().Track_GraphRefresh(Song.CurTrack, Song.CurTrack);
}

}  // namespace songloom
