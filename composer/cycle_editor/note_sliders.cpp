// The property box's four sliders of the note: pitch, volume, trim height and pan. While a
// thumb is dragged only the label follows; the value settles into the note when the slider
// changes, unless the editor is filling the box itself.
#include <QLabel>

#include "composer/cycle_editor/pattern_texts.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"

namespace songloom {

void TrackSrcFrm::NoteSlider_Store(int32_t NoteType::*Field, int32_t Value, bool RepaintRow) {
  if (NoteFilling) return;
  NoteType* note = PropNote();
  if (!note || note->*Field == Value) return;
  note->*Field = Value;
  ++note->ChangeStamp;
  // The row's blocks and its mini keyboard show the note's pitch and pan.
  if (RepaintRow) Tune_DrawRow(PropTuneNo);
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

void TrackSrcFrm::FlFreqSlider_Change(int32_t Value) {
  FlFreqLbl->setText(QString::fromStdString(PitchText(Value)));
  NoteSlider_Store(&NoteType::Pitch, Value, true);
  // The roll follows the slider even when the note already held the pitch.
  if (!NoteFilling) PianoRoll_Draw();
}

void TrackSrcFrm::FlVolumeSlider_Change(int32_t Value) {
  FlVolumeLbl->setText(QString::fromStdString(PercentText(-Value)));
  NoteSlider_Store(&NoteType::Volume, -Value, false);
}

void TrackSrcFrm::FlHeightSlider_Change(int32_t Value) {
  FlHeightLbl->setText(QString::fromStdString(PercentText(-Value)));
  NoteSlider_Store(&NoteType::TrimHeight, -Value, false);
}

void TrackSrcFrm::FlPanSlider_Change(int32_t Value) {
  FlPanLbl->setText(QString::fromStdString(PanLabelText(Value)));
  NoteSlider_Store(&NoteType::Side, Value, true);
}

}  // namespace songloom
