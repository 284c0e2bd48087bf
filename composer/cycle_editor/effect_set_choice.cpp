// Choosing effect sets in the music-cycle editor: the pattern's effect button and the property
// box's effect button, both through the effect-set editor.
#include "composer/cycle_editor/effect_set_choice.h"

#include <QCheckBox>

#include "composer/cycle_editor/note_targets.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/effects/edit_eff_frm.h"
#include "composer/engine/effect_set_delete.h"
#include "composer/shell/shell_routines.h"

namespace songloom {

namespace {

// The picture store's effect-button pictures.
constexpr size_t kEffectsPicture = 6;
constexpr size_t kNoEffectsPicture = 7;

// The effect levels of the effect-set editor.
constexpr int32_t kPatternLevel = 1;
constexpr int32_t kBlockLevel = 2;
constexpr int32_t kStepLevel = 3;
constexpr int32_t kSingleFileLevel = 4;

// The window is held by value, so it lives as long as this object and its flags can still be read
// once it has closed.
class EditEffFrmEditor final : public EffectSetEditor {
 public:
  explicit EditEffFrmEditor(QWidget* parent) : window_(parent) {}

  // The set number and level go in before FillUpForm, which fills the window from them. OkClicked
  // is cleared last, so the modal run starts with it false whatever the filling did.
  void Prepare(int32_t EffectPrevious, int32_t EffectForWhichOne) override {
    window_.EffectPrevious = EffectPrevious;
    window_.EffectForWhichOne = EffectForWhichOne;
    window_.FillUpForm();
    window_.OkClicked = false;
  }
  void ShowModal() override { window_.exec(); }
  bool OkClicked() const override { return window_.OkClicked; }
  int32_t EffectChosen() const override { return window_.EffectChosen; }
  bool UseAllTicked() const override { return window_.UseAllChk->isChecked(); }

 private:
  EditEffFrm window_;
};

}  // namespace

EffectSetEditorMaker EditEffFrmMaker(QWidget* parent) {
  // The lambda keeps the bare parent pointer and does not own it, so parent must outlive every use
  // of the maker. Each call builds a new window.
  return [parent] { return std::make_unique<EditEffFrmEditor>(parent); };
}

// Cancel gives back SetNo itself, so a caller that compares the result with the old number sees no
// change: with set 3 in use, Cancel returns 3, while OK with no effects returns 0.
int32_t TrackSrcFrm::EffectSet_Choose(int32_t SetNo, int32_t Level, bool& UseAll) {
  std::unique_ptr<EffectSetEditor> editor = MakeEffectSetEditor();
  editor->Prepare(SetNo, Level);
  editor->ShowModal();
  const int32_t result = editor->OkClicked() ? editor->EffectChosen() : SetNo;
  UseAll = editor->UseAllTicked();
  return result;
}

void TrackSrcFrm::TunEff2Btn_Click() {
  TrackType& track = Track();
  if (track.Kind == TrackKind_SingleFile) return;
  // Patterns are numbered from 1, so CurTune 0 or a number past TuneCount must not reach Tunes.
  if (track.CurTune < 1 || track.CurTune > track.TuneCount) return;
  Tune_DrawAll();
  TuneType& tune = track.Tunes[track.CurTune];
  bool use_all = false;  // a pattern has no others to share with
  const int32_t result = EffectSet_Choose(tune.EffectSetNo, kPatternLevel, use_all);
  // After Cancel the numbers are equal and the stamp, the wave and the modified flag are left as
  // they were.
  if (result != tune.EffectSetNo) {
    tune.EffectSetNo = result;
    ++tune.ChangeStamp;
    TuneProp_Refresh(track.CurTune);
    Track_DrawOutputWave();
    CurrentTrack_Send();
    Cycle_Modified = true;
  }
  // This has to follow the assignment: before it the pattern would still count as a user of its
  // old set.
  EffectSets_PurgeOne();
  TunEff2Btn->setPixmap(
      QPixmap::fromImage(SourcePic[result == 0 ? kNoEffectsPicture : kEffectsPicture]));
}

void TrackSrcFrm::TunBlkEffBtn_Click() {
  NoteType* note = PropNote();
  if (note == nullptr) return;
  TrackType& track = Track();
  // PropNote has already returned nullptr for a track of any other kind, so the last case means a
  // step cycle.
  const int32_t level = track.Kind == TrackKind_SingleFile ? kSingleFileLevel
                        : track.Kind == TrackKind_BarCycle ? kBlockLevel
                                                           : kStepLevel;
  bool use_all = false;
  const int32_t result = EffectSet_Choose(note->EffectSetNo, level, use_all);
  bool changed = false;
  for (NoteType* target : Note_Targets(track, PropTuneNo, PropNoteNo, use_all)) {
    // A target that already has the set keeps its stamp, and if they all have it nothing is
    // redrawn or sent.
    if (target->EffectSetNo == result) continue;
    target->EffectSetNo = result;
    ++target->ChangeStamp;
    changed = true;
  }
  if (changed) {
    Track_DrawOutputWave();
    CurrentTrack_Send();
    Cycle_Modified = true;
  }
  // One set that nothing uses goes, also after Cancel: the set the note had before, when it
  // was the only one or the first.
  EffectSets_PurgeOne();
  TunBlkEffBtn->setPixmap(
      QPixmap::fromImage(SourcePic[result == 0 ? kNoEffectsPicture : kEffectsPicture]));
}

// Removes the first set that nothing uses, as EffectSet_DeleteOneUnused does, and keeps it
// for EffectSets_PutBack.
void TrackSrcFrm::EffectSets_PurgeOne() {
  const int32_t set_no = EffectSet_FirstUnused();
  if (set_no == 0) return;
  // The set is copied before the delete, together with the number it had at that moment.
  purged_sets_.emplace_back(set_no, Song.EffectSets[set_no]);
  EffectSet_Delete(set_no);
}

// The last set removed goes back first, because each number is a place in the list as it stood at
// that removal: sets purged as 2 and then 3 return as 3 and then 2.
void TrackSrcFrm::EffectSets_PutBack() {
  for (auto it = purged_sets_.rbegin(); it != purged_sets_.rend(); ++it) {
    EffectSet_Insert(it->first, std::move(it->second));
  }
  // The sets were moved out above; with the list empty a second call inserts nothing.
  purged_sets_.clear();
}

void TrackSrcFrm::showEvent(QShowEvent* event) {
  // Sets purged during an earlier showing of the window can no longer be put back after this.
  purged_sets_.clear();
  QDialog::showEvent(event);
}

// Call it once, after both buttons exist: a second call would connect the handlers again and one
// click would run them twice.
void TrackSrcFrm::ConnectEffectButtons() {
  connect(TunEff2Btn, &PictureLabel::Click, this, [this] { TunEff2Btn_Click(); });
  connect(TunEff2Btn, &PictureLabel::MouseMove, this, [] {
    StatusBar_ShowTip(
        "Use this button to add Effects for this Pattern. Colored button shows effects used "
        "and gray shows none.");
  });
  connect(TunBlkEffBtn, &PictureLabel::Click, this, [this] { TunBlkEffBtn_Click(); });
  connect(TunBlkEffBtn, &PictureLabel::MouseMove, this, [] {
    StatusBar_ShowTip(
        "Use this button to add Effects for this Block/step. Colored button shows effects used "
        "and gray shows none.");
  });
}

}  // namespace songloom
