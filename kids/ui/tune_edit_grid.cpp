// The tune editor's step grid: bands, the step strip and its end marks, and for each step its
// button, number, beat icon, keyboards and bars.
#include "kids/engine/file_helpers.h"
#include "kids/engine/process_values.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/tune_edit_frm.h"

namespace totloom {

namespace {

// Paints EditedTune onto TunFramPic. DrawTuneGrid wipes the rows with coloured bands, lays down
// the step strip, then goes through steps 1 to StepCount and calls DrawStepKeys and DrawStepBars
// for those that are on and in view. Horizontal places follow from the step number and LeftMargin,
// while the rows are fixed. DrawBeatPressed paints a passing look over one icon, which the next
// DrawTuneGrid replaces.
constexpr platform::BgrColor kBandColor = 0xF4ECDF;       // RGB 223, 236, 244
constexpr platform::BgrColor kVolumeFilled = 0xAF3401;    // RGB 1, 52, 175
constexpr platform::BgrColor kVolumeEmpty = 0xFEB798;     // RGB 152, 183, 254
constexpr platform::BgrColor kDurationFilled = 0x0160FD;  // RGB 253, 96, 1
constexpr platform::BgrColor kDurationEmpty = 0xAACAFF;   // RGB 255, 202, 170
constexpr platform::BgrColor kShadow = 0x808080;          // RGB 128, 128, 128
constexpr platform::BgrColor kLight = 0xFFFFFF;
constexpr platform::BgrColor kDark = 0x000000;

// Twenty marks, 3 pixels apart, run from the top down, so the filled ones are the last f. With f =
// 5, marks 0 to 14 take the empty colour and 15 to 19 the filled one; f = 0 leaves the whole bar
// empty.
void DrawBar(PictureBox& grid, int b, int32_t value, platform::BgrColor filled,
             platform::BgrColor empty) {
  const int32_t f = BarFill(value);
  grid.FillBox(b, kBarsTop, b + 10, kBarsBottom, kLight);
  grid.FillBox(b - 1, 323, b + 11, 324, filled);
  for (int j = 0; j < 20; ++j) {
    grid.FillBox(b, 293 + 3 * j, b + 10, 294 + 3 * j, j < 20 - f ? empty : filled);
  }
}

}  // namespace

// A beat without a picture, or with a blank one, is shown with DefaultTunePic, so a step that is
// on has an icon to click.
QImage TuneEditFrm::BeatImage(const KidsStepType& step) const {
  const PictureType& own = step.Beat.Picture;
  return ToImage(own.Present && !own.Blank ? own : DefaultTunePic);
}

void TuneEditFrm::DrawTuneGrid() {
  PictureBox& grid = *TunFramPic;
  const int width = grid.width();
  const int32_t count = EditedTune.StepCount;
  // The strip's right edge, one pixel short of the margin plus count step pitches. The end marks
  // are placed relative to it.
  const int e = count * kStepPitch + LeftMargin - 1;
  const int lm = LeftMargin;
  // The bands erase what was drawn before; nothing else is cleared.
  grid.FillBox(0, 37, width, 39 + grid.TextHeight("0"), kBandColor);
  grid.FillBox(0, 77, width, 113, kBandColor);
  grid.FillBox(0, 139, width, 285, kBandColor);
  grid.FillBox(0, 291, width, 353, kBandColor);
  // Covers the same rows as the strip, so it has to be painted before the strip.
  grid.FillBox(0, 20, width, 42, kBandColor);
  // The step strip and its end marks.
  grid.FillBox(lm - 2, 22, e, 42, kLight);
  grid.DrawLine(lm - 2, 42, e, 42, kLight);
  grid.DrawLine(e, 22, e, 43, kLight);
  grid.DrawLine(lm - 2, 22, e, 22, kDark);
  grid.DrawLine(lm - 2, 22, lm - 2, 42, kDark);
  grid.DrawLine(e + 8, 22, e + 8, 42, kShadow);
  grid.DrawLine(e + 9, 22, e + 9, 42, kLight);
  grid.DrawLine(e + 3, 24, e + 3, 40, kLight);
  grid.DrawLine(e + 3, 24, e + 5, 24, kLight);
  grid.DrawLine(e + 5, 24, e + 5, 40, kShadow);
  grid.DrawLine(e + 3, 40, e + 6, 40, kShadow);

  bool any_on = false;
  for (int32_t i = 1; i <= count; ++i) {
    const KidsStepType& step = EditedTune.Steps[i];
    // Noted before the visibility test below, so a step that is on but scrolled out of view still
    // keeps the labels and "Change All" showing.
    if (step.On == 1) any_on = true;
    const int x = StepLeft(i, lm);
    // A step wholly outside the picture would draw nothing that shows.
    if (x - 2 >= width || x + kStepPitch < 0) continue;
    grid.DrawPicture(step.On == 1 ? step_on_pic_ : step_off_pic_, x + 1, 25);
    grid.PrintText(x, 40, " " + QString::number(i), kDark);
    // A step that is off ends here with its button and number; the bands have already wiped its
    // icon, keys and bars.
    if (step.On != 1) continue;
    grid.DrawPicture(BeatImage(step), x - 1, 79);
    // Sprite 1 marks a named beat whose .wav is not found in BeatsFolder. A beat without a name
    // has nothing to look up, and with EmbedSongBeats set the file is not looked for.
    if (!EmbedSongBeats && !step.Beat.Name.empty() &&
        LibraryFile(BeatsFolder, step.Beat.Name, ".wav").empty()) {
      DrawSpriteOnGrid(1, x - 2, 78);
    }
    // Light on the left and top with shadow on the right and bottom makes the icon look raised;
    // DrawBeatPressed swaps the two.
    grid.DrawLine(x - 2, 78, x - 2, 112, kLight);
    grid.DrawLine(x - 2, 78, x + 32, 78, kLight);
    grid.DrawLine(x + 32, 78, x + 32, 112, kShadow);
    grid.DrawLine(x - 2, 112, x + 33, 112, kShadow);
    DrawStepKeys(i);
    DrawStepBars(i);
  }

  // These widgets stand just right of the last step, so they move with the step count and the
  // margin. With no step on they are hidden below and need no move.
  const int left = count * kStepPitch + lm + 8;
  if (any_on) {
    ChangeAllBtn->move(left, ChangeAllBtn->y());
    TextImg[0]->move(left, TextImg[0]->y());
    TextImg[1]->move(left + TextImg[0]->width() + 2, TextImg[1]->y());
  }
  for (QWidget* shown : {static_cast<QWidget*>(NoteInstrLbl), static_cast<QWidget*>(NotePianoLbl),
                         static_cast<QWidget*>(ChangeAllBtn), static_cast<QWidget*>(TextImg[0]),
                         static_cast<QWidget*>(TextImg[1])}) {
    shown->setVisible(any_on);
  }
  grid.update();
}

// Pitches 0 to 11 put the cursor on the upper keyboard and -12 to -1 on the lower, both through
// entries 1 to 12 of the key tables. Pitch 3 uses entry 4 and pitch -12 entry 1, the reverse of
// the sum in KeyClick.
void TuneEditFrm::DrawStepKeys(int32_t step) {
  const int x = StepLeft(step, LeftMargin);
  const int32_t p = DisplayPitch(EditedTune.Steps[step].PitchShift);
  keys_scratch_ = keys_picture_;
  if (p >= 0) DrawSprite(keys_scratch_, 0, KeyX[size_t(p + 1)], KeyY[size_t(p + 1)]);
  TunFramPic->DrawPicture(keys_scratch_, x, kUpperKeysTop);
  // Starts again from the bare keyboard, or the cursor just drawn for the upper one would show on
  // the lower one too.
  keys_scratch_ = keys_picture_;
  if (p < 0) DrawSprite(keys_scratch_, 0, KeyX[size_t(p + 13)], KeyY[size_t(p + 13)]);
  TunFramPic->DrawPicture(keys_scratch_, x, kLowerKeysTop);
}

void TuneEditFrm::DrawStepBars(int32_t step) {
  const int x = StepLeft(step, LeftMargin);
  const KidsStepType& s = EditedTune.Steps[step];
  DrawBar(*TunFramPic, x + 3, s.Volume, kVolumeFilled, kVolumeEmpty);
  DrawBar(*TunFramPic, x + 17, s.Duration, kDurationFilled, kDurationEmpty);
}

// The icon moves one pixel right and down and its edges swap light and shadow, which reads as
// pushed in. A step that is off or outside 1 to StepCount is left alone.
void TuneEditFrm::DrawBeatPressed(int32_t step) {
  if (step < 1 || step > EditedTune.StepCount || EditedTune.Steps[step].On != 1) return;
  PictureBox& grid = *TunFramPic;
  const int x = StepLeft(step, LeftMargin);
  grid.DrawPicture(BeatImage(EditedTune.Steps[step]), x, 80);
  grid.DrawLine(x - 2, 78, x - 2, 112, kShadow);
  grid.DrawLine(x - 2, 78, x + 32, 78, kShadow);
  grid.DrawLine(x - 1, 79, x - 1, 113, kShadow);
  grid.DrawLine(x - 1, 79, x + 33, 79, kShadow);
  grid.DrawLine(x + 33, 79, x + 33, 113, kLight);
  grid.DrawLine(x - 1, 113, x + 34, 113, kLight);
  // Paints at once instead of queuing, because BeatClick goes straight on to the beat chooser and
  // the pressed look has to show before that.
  grid.repaint();
}

}  // namespace totloom
