// The property box's piano roll: ten octaves of keys with a marker on the note's pitch, the
// octave numbers and the arrows; a click on a key gives the note that key's pitch; the scroll
// bar shifts the keys. Also the routines that put the note's values on the box's sliders.
#include <QPainter>
#include <QScrollBar>

#include "composer/cycle_editor/piano_keys.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/raster.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/slider.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

// Paints the piano roll and turns a click on it into the note's pitch. A draw builds each octave
// in KeysPic, with marker and number, and copies it to the roll at a place set by the scroll
// value. A click goes the other way, from X to an octave, then through the hit map to a key and a
// pitch. NoteFilling is up whenever a slider is set from here, and PianoFilling keeps the scroll
// bar's handler from drawing.
constexpr int32_t kMiddleOctave = 5;  // the octave of pitch 0, drawn from its own picture

}  // namespace

void TrackSrcFrm::PianoRoll_Draw() {
  const int32_t S = PianoRollScroll->value();
  const int32_t c = PianoCentre(PianoRollPic->width());
  const NoteType* note = PropNote();
  const int32_t n = note ? note->Pitch + kPianoPitchOffset : 0;
  PianoRollPic->Cls();
  QImage& roll = PianoRollPic->Surface();
  for (int32_t i = 0; i < kPianoOctaves; ++i) {
    const size_t e = i == kMiddleOctave ? 1 : 0;
    QImage& octave = KeysPic[e];
    // Each octave starts from its clean design, because the last marker and number were painted
    // into KeysPic itself.
    octave = keys_design_[e];
    // Octave i holds keys 12 x i + 1 to 12 x i + 12: pitch 0 is key 61, so i is 5 and k is 1.
    if (12 * i < n && n <= 12 * i + 12) {
      const int32_t k = n - 12 * i;
      RasterSprite(octave, MaskPic[0], SourcePic[0], KeyMarkX[k], KeyMarkY[k]);
    }
    {
      // The inner block ends the painter before the octave is copied to the roll.
      QPainter painter(&octave);
      painter.setFont(octave_font_);
      painter.setPen(Qt::black);
      painter.drawText(QRect(3, 32, octave.width() - 3, octave.height() - 32),
                       Qt::AlignLeft | Qt::AlignTop, QString::number(i));
    }
    RasterCopy(roll, octave, PianoOctaveLeft(c, S, i), 0);
  }
  PianoRollPic->update();
  const PianoArrowSide side = PianoArrowOf(n, S);
  PianoArrow[0]->setVisible(side == PianoArrowSide::Left);
  PianoArrow[1]->setVisible(side == PianoArrowSide::Right);
}

void TrackSrcFrm::PianoRollPic_MouseDown(int16_t, int16_t, float X, float Y) {
  const int32_t S = PianoRollScroll->value();
  const int32_t c = PianoCentre(PianoRollPic->width());
  const int32_t i = PianoOctaveAt(c, S, X);
  if (i < 0) return;
  const QImage& map = KeysPic[2];
  const int32_t column = static_cast<int32_t>(RoundEven(X - PianoOctaveLeft(c, S, i) + 1));
  const int32_t row = static_cast<int32_t>(RoundEven(Y));
  // QImage::pixel needs a place inside the picture, and rounding can reach past it: 71.9 pixels
  // into an octave gives column 73.
  if (column < 0 || row < 0 || column >= map.width() || row >= map.height()) return;
  const int32_t k = PianoKeyOfRed(qRed(map.pixel(column, row)));
  if (k == 0) return;
  const int32_t P = PianoPitch(i, k);
  NoteType* note = PropNote();
  // A click on the key the note already has stops here, so it does not mark the cycle as modified.
  if (!note || note->Pitch == P) return;
  note->Pitch = P;
  ++note->ChangeStamp;
  PianoRoll_Draw();
  NoteFilling = true;
  FlFreqSlider->SetValue(P);
  NoteFilling = false;
  Tune_DrawRow(PropTuneNo);
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

void TrackSrcFrm::PianoRollScroll_Change() {
  if (!PianoFilling) PianoRoll_Draw();
}

void TrackSrcFrm::PianoArrow_Click() {
  ShowMessage("The selected key (Dot) is out side.\r\nUse the scroll bar to see", "");
}

// Sets the slider with both flags up, then draws the roll once, even when there is no note.
void TrackSrcFrm::Note_ShowPitch() {
  NoteFilling = true;
  PianoFilling = true;
  if (const NoteType* note = PropNote()) FlFreqSlider->SetValue(note->Pitch);
  NoteFilling = false;
  PianoFilling = false;
  PianoRoll_Draw();
}

// Both sliders hold the negated value: a volume of 80 puts the slider at -80.
void TrackSrcFrm::Note_ShowVolumeTrim() {
  NoteFilling = true;
  if (const NoteType* note = PropNote()) {
    FlVolumeSlider->SetValue(-note->Volume);
    FlHeightSlider->SetValue(-note->TrimHeight);
  }
  NoteFilling = false;
}

void TrackSrcFrm::Note_ShowPan() {
  NoteFilling = true;
  if (const NoteType* note = PropNote()) FlPanSlider->SetValue(note->Side);
  NoteFilling = false;
}

}  // namespace songloom
