// The property box's play and duplicate buttons: the box's note played, and properties of the
// current block or step copied onto other blocks or steps.
#include <QLineEdit>
#include <limits>
#include <memory>

#include "composer/cycle_editor/block_duplicate.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/cycle_editor/tun_blk_cpy_frm.h"
#include "composer/engine/play_dispatch.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui/picture_box.h"

namespace songloom {

void TrackSrcFrm::TunBlkPlayBtn_Click() {
  TrackType& track = Track();
  if (PropTuneNo < 1 || PropTuneNo > track.TuneCount) return;
  // The pointer may have made other notes current since the box opened.
  track.CurTune = PropTuneNo;
  TuneType& tune = track.Tunes[PropTuneNo];
  if (track.Kind == TrackKind_BarCycle) tune.CurBlock = PropNoteNo;
  if (track.Kind == TrackKind_StepCycle) tune.CurStep = PropNoteNo;
  Play_Dispatch(PlayAction_Play, PlayKind_Note, 0);
}

void TrackSrcFrm::TunBlkCpyBtn_Click() {
  TunPropPic->setFocus();
  auto dialog = std::make_unique<TunBlkCpyFrm>(this);
  dialog->exec();
  const int32_t FromNo = dialog->CopyFromOpn;
  const int32_t ToNo = dialog->CopyToOpn;
  const double typed = RoundEven(Val(dialog->TuneNoTxt->text().toStdString()));
  const bool ok = dialog->OkClicked;
  dialog.reset();
  if (!ok) return;

  // A number too large for a pattern number is as invalid as 0.
  const int32_t TuneNo =
      typed >= 1 && typed <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(typed) : 0;
  switch (Block_Duplicate(Track(), FromNo, ToNo, TuneNo)) {
    case DuplicateResult::Nothing:
      return;
    case DuplicateResult::TuneNumberNotValid:
      ShowMessage("Tune number not valid", "");
      return;
    case DuplicateResult::Copied:
      break;
  }
  Tune_DrawAll();
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

}  // namespace songloom
