// Pattern commands: deleting a pattern (also from the main window's menus), moving the current
// pattern up or down, and the delete button on a pattern's row.
#include <utility>

#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/loaded_wave.h"
#include "composer/engine/track_length.h"
#include "platform/message_sink.h"
#include "platform/ui/picture_box.h"

namespace songloom {

void TrackSrcFrm::TuneDelete(int32_t TuneNo) {
  TrackType& track = Track();
  if (track.Kind == TrackKind_SingleFile) {
    ShowMessage("Can not add/delete Pattern for Single File Type track.", "");
    return;
  }
  if (track.TuneCount <= 1) {
    ShowMessage("Can not delete the last one", "");
    return;
  }
  // The row buttons keep the last pattern they were over: a number outside the list deletes
  // nothing rather than another pattern.
  if (TuneNo < 1 || TuneNo > track.TuneCount) return;
  if (ShowMessage("Do you want to delete this Pattern", "", MsgButtons::YesNo) != MsgAnswer::Yes) {
    return;
  }
  for (int32_t i = TuneNo; i < track.TuneCount; ++i) {
    track.Tunes[i] = std::move(track.Tunes[i + 1]);
  }
  track.TuneCount -= 1;
  track.Tunes.RedimPreserve(track.TuneCount);
  if (TuneNo < track.CurTune) track.CurTune -= 1;
  if (track.CurTune > track.TuneCount) track.CurTune = track.TuneCount;
  ++track.ChangeStamp2;
  LoadedWave_DeleteUnused(false);
  Track_CalcLength(track);
  ScrollBars_Adjust();
  Tune_DrawAll();
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

void TrackSrcFrm::TuneMove(int32_t Direction) {
  TrackType& track = Track();
  if (track.TuneCount <= 1) return;
  const int32_t from = track.CurTune;
  if (Direction == 1 || Direction == 2) {
    const int32_t to = Direction == 1 ? from - 1 : from + 1;
    if (to < 1 || to > track.TuneCount) return;
    std::swap(track.Tunes[from], track.Tunes[to]);
    track.CurTune = to;
    Cycle_Modified = true;
  }
  for (int32_t t = 1; t <= track.TuneCount; ++t) TuneProp_Refresh(t);
  Tune_DrawAll();
}

void TrackSrcFrm::TunDeleteBtn_Click() {
  TunPropPic->setFocus();
  TunDeleteBtn->hide();
  PopUps_HideAll();
  TuneDelete(HotTuneNo);
}

}  // namespace songloom
