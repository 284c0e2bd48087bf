// Choosing the source wave of the block, step or single file under edit in the collection
// window, for that note or for every note of its pattern.
#include "composer/cycle_editor/note_source.h"
#include "composer/cycle_editor/note_targets.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/loaded_wave.h"
#include "composer/engine/track_length.h"
#include "composer/shell/child_windows.h"
#include "platform/busy_pointer.h"

namespace songloom {

void TrackSrcFrm::Note_ChooseSource() {
  CollectionChild* chooser = Children().Collection;
  if (chooser == nullptr) return;
  TrackType& track = Track();
  // The note under edit: the current block or step of the current pattern.
  int32_t note_no = 1;
  if (track.CurTune >= 1 && track.CurTune <= track.TuneCount) {
    const TuneType& tune = track.Tunes[track.CurTune];
    if (track.Kind == TrackKind_BarCycle) note_no = tune.CurBlock;
    if (track.Kind == TrackKind_StepCycle) note_no = tune.CurStep;
  }
  const std::vector<NoteType*> note = Note_Targets(track, track.CurTune, note_no, false);
  const SourcePreset preset =
      NoteSource_Preset(note.empty() ? 0 : note.front()->SourceNo, Song, Collection);

  CollectionWindowState& state = chooser->State();
  state.PreviousGroup = preset.GroupNo;
  state.SelectedGroup = preset.GroupNo;
  state.PreviousFile = preset.ItemNo;
  state.SelectedFile = preset.ItemNo;
  state.Collection_ModifiedAgain = false;
  chooser->EnableSaveBtn(state.DefaultListChanged);
  state.FileForWhichOne = track.Kind;
  chooser->RefreshCollections();
  state.OkClicked = false;
  chooser->ShowModal();

  if (!state.OkClicked) return;
  const int32_t group_no = state.SelectedGroup;
  const int32_t item_no = state.SelectedFile;
  if (group_no == 0 || item_no == 0) return;
  const int32_t source_no = LoadedWave_FindOrLoad(group_no, item_no);
  // A wave of the song's own recordings never becomes the source of new steps.
  if (group_no != MyRecordingsGroupNo) LastSourceNo = source_no;

  const BusyPointerScope busy;
  PopUps_HideAll();
  for (NoteType* target : Note_Targets(track, track.CurTune, note_no, chooser->UseAllTicked())) {
    target->SourceNo = source_no;
    ++target->ChangeStamp;
  }
  Track_CalcLength(track);
  Tune_DrawAll();
  Track_DrawOutputWave();
  LoadedWave_DeleteUnused(false);
  CurrentTrack_Send();
  Cycle_Modified = true;
}

}  // namespace songloom
