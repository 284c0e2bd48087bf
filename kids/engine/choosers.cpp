// Choosers and the tune editor through the dialogs view.
#include "kids/engine/choosers.h"

#include "kids/engine/beats.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/wave_records.h"
#include "platform/time_text.h"

namespace totloom {

// Carries names and tunes between the engine and the installed dialogs view, working on copies so
// that a cancelled beat choice or tune edit leaves the caller's own value alone. EditTune goes
// through the shared EditedTune: it is filled from the tune and CurSong, completed with defaults,
// shown, and copied back only after OK with changes.
bool ChooseBeat(std::string& name) {
  DialogsView* dialogs = Dialogs();
  std::string chosen = name;
  if (dialogs == nullptr || !dialogs->ChooseBeat(chosen)) return false;
  name = chosen;
  return true;
}

bool ChooseTune(std::string& name) {
  DialogsView* dialogs = Dialogs();
  std::string chosen = name;
  if (dialogs != nullptr && dialogs->ChooseTune(chosen)) {
    name = chosen;
    return true;
  }
  // The chooser's current name comes back even without a choice; with no dialogs installed the
  // name stays as it was.
  if (dialogs != nullptr) name = chosen;
  ChosenTune = KidsTuneType{};
  return false;
}

bool EditTune(KidsTuneType& tune, bool& is_new) {
  EditedTune = tune;
  FetchTuneBeats(CurSong, EditedTune);
  bool picture_replaced = false;
  if (!EditedTune.Picture.Present || EditedTune.Picture.Blank) {
    EditedTune.Picture = DefaultTunePic;
    picture_replaced = true;
  }
  if (EditedTune.CreatedBy.empty()) EditedTune.CreatedBy = "Me";
  if (EditedTune.Name.empty()) EditedTune.Name = "New";
  // The editor is given at least one step to work on: an empty tune gets 16 fresh ones, numbered
  // from 1.
  if (EditedTune.StepCount == 0) {
    EditedTune.StepCount = 16;
    EditedTune.Steps.Redim(16);
    for (int32_t s = 1; s <= 16; ++s) {
      EditedTune.Steps[s] = KidsStepType{};
      EditedTune.Steps[s].StepWave = NewWave();
    }
  }
  DialogsView* dialogs = Dialogs();
  // Without dialogs both result flags stay false, which ends like Cancel.
  const TuneEditorResult result =
      dialogs != nullptr ? dialogs->EditTune(is_new ? " Edit New Tune" : " Edit Tune", is_new)
                         : TuneEditorResult{};
  if (!result.OkClicked) {
    is_new = false;
    return false;
  }
  is_new = true;
  if (!result.TuneChanged) return picture_replaced;
  tune = EditedTune;
  StoreTuneBeats(CurSong, tune);
  return true;
}

std::string FormatTimeText(float seconds) {
  return SecondsToTimeText(seconds);
}

}  // namespace totloom
