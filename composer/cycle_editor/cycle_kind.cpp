// The music-cycle editor's kind choice: a track switched between single file, bar cycle and
// step cycle keeps its patterns, blocks and steps; the kind decides which of them sound.
#include <QRadioButton>

#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/composer_views.h"
#include "composer/engine/track_length.h"

namespace songloom {

void TrackSrcFrm::CycTypeSelect(int32_t k) {
  if (CycTypeOpn[k]->isChecked()) return;
  CycTypeOpn[k]->setChecked(true);
  CycTypeOpn_Click(k);
}

void TrackSrcFrm::CycTypeOpn_Click(int32_t k) {
  TrackType& track = Track();
  track.Kind = static_cast<uint8_t>(k);
  ++track.ChangeStamp2;
  if (k == TrackKind_SingleFile && track.TuneCount >= 1 && track.Tunes[1].BlockCount == 0) {
    // A single file plays block 1 of pattern 1: an empty pattern gets one on the default wave.
    TuneType& tune = track.Tunes[1];
    tune.Blocks.RedimPreserve(1);
    tune.Blocks[1] = NoteType{.SourceNo = 0,
                              .StartTick = 0,
                              .Pitch = 0,
                              .Volume = 100,
                              .Side = 0,
                              .TrimHeight = 80,
                              .EffectSetNo = 0,
                              .ChangeStamp = 0,
                              .PreparedStamp = -1};
    tune.BlockCount = 1;
  }
  Arrangement().Track_FillupCurCyEditBox(Song.CurTrack);
  Track_CalcLength(track);
  FillUpForm();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

}  // namespace songloom
