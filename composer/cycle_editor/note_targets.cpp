// The notes that an edit of one block or step reaches.
#include "composer/cycle_editor/note_targets.h"

namespace songloom {

std::vector<NoteType*> Note_Targets(TrackType& track, int32_t TuneNo, int32_t NoteNo, bool UseAll) {
  // The pointers lead into the track's own blocks or steps, so edits through them change the
  // track; fetch them again after those arrays are resized.
  std::vector<NoteType*> targets;
  if (track.Kind == TrackKind_SingleFile) {
    if (track.TuneCount >= 1 && track.Tunes[1].BlockCount >= 1) {
      targets.push_back(&track.Tunes[1].Blocks[1]);
    }
    return targets;
  }
  if (TuneNo < 1 || TuneNo > track.TuneCount) return targets;
  TuneType& tune = track.Tunes[TuneNo];
  const bool bar = track.Kind == TrackKind_BarCycle;
  if (!bar && track.Kind != TrackKind_StepCycle) return targets;
  NumberedArray<NoteType>& notes = bar ? tune.Blocks : tune.Steps;
  const int32_t count = bar ? tune.BlockCount : tune.StepCount;
  // With UseAll, NoteNo is not looked at. Otherwise, in a pattern of 4 steps, NoteNo 3 gives one
  // pointer and 5 gives none.
  if (UseAll) {
    for (int32_t i = 1; i <= count; ++i) targets.push_back(&notes[i]);
  } else if (NoteNo >= 1 && NoteNo <= count) {
    targets.push_back(&notes[NoteNo]);
  }
  return targets;
}

}  // namespace songloom
