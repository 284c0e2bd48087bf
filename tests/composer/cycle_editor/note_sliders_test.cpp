// The property box's sliders of the note: drags that show and then store once, the labels'
// formats, the slider ends, what each repaints, the filling that stores nothing, and the note
// a single file edits.
#include <QDir>
#include <QLabel>

#include "composer/cycle_editor/picture_label.h"
#include "composer/engine/note_prepare.h"
#include "composer/skin/image_process_frm.h"
#include "composer/skin/slider.h"
#include "platform/ui/picture_box.h"
#include "tests/composer/cycle_editor/property_box_test_env.h"

namespace {

// A test changes a slider either with Drag, whose mouse events pass through the values in between
// and store at the release, or with SetValue, which stores at once. Whether something was stored
// is then read from four places: the note's field, its ChangeStamp, the tracks sent to the mixer
// and the Cycle_Modified flag. ShowNote and Note both take the pattern first and the block second,
// counted from 1.
class NoteSlidersTest : public PropertyBoxTest {
 protected:
  // Drags the slider's thumb one pixel at a time along its slide (dir +1 right or down, -1 left
  // or up) until it holds `until`, back to where it began when asked, and releases it. Returns
  // the labels seen after each move, each once.
  std::vector<std::string> Drag(Slider* slider, QLabel* label, int dir, int32_t until,
                                bool back = false) {
    const bool horizontal = slider->SlideHorizontal();
    // Mouse positions are relative to the thumb, and the thumb moves while it is dragged. Its
    // present place is therefore subtracted at each call; a fixed local position would add the
    // thumb's own movement to the pointer's.
    auto at = [&](double along) {
      return horizontal ? QPointF(along - slider->Thumb->x(), 3)
                        : QPointF(3, along - slider->Thumb->y());
    };
    // The grip is 3 pixels inside the thumb, measured along the slider and not within the thumb.
    const double start = (horizontal ? slider->Thumb->x() : slider->Thumb->y()) + 3;
    SendMouse(slider->Thumb, QEvent::MouseButtonPress, at(start));
    std::vector<std::string> seen;
    auto note = [&] {
      const std::string text = label->text().toStdString();
      // Several pixels can belong to one value, so a label is recorded only when it differs from
      // the last one. A value met again on the way back is recorded a second time.
      if (seen.empty() || seen.back() != text) seen.push_back(text);
    };
    int d = 0;
    // The limit of 400 pixels ends the loop when the value cannot be reached, so such a test fails
    // on its expectations instead of hanging.
    while (slider->Value() != until && d < 400) {
      SendMouse(slider->Thumb, QEvent::MouseMove, at(start + dir * ++d));
      note();
    }
    // Retracing the same pixels down to 0 puts the release exactly where the press was.
    while (back && d > 0) {
      SendMouse(slider->Thumb, QEvent::MouseMove, at(start + dir * --d));
      note();
    }
    SendMouse(slider->Thumb, QEvent::MouseButtonRelease, at(start + dir * d));
    return seen;
  }
};

TEST_F(NoteSlidersTest, PitchDragShowsEachValueAndStoresOnceAtTheRelease) {
  ShowNote(1, 2);
  NoteType& block = Note(1, 2);
  const int32_t stamp = block.ChangeStamp;
  std::vector<int32_t> pitch_during;
  // The stored pitch is sampled while the thumb slides. Five samples of 0 show that the drag to 5
  // left the note alone until the release.
  QObject::connect(Form().FlFreqSlider, &Slider::ValueSliding,
                   [&](int32_t&) { pitch_during.push_back(block.Pitch); });
  const std::vector<std::string> seen = Drag(Form().FlFreqSlider, Form().FlFreqLbl, +1, 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"+1", "+2", "+3", "+4", "+5"}));
  EXPECT_EQ(pitch_during, std::vector<int32_t>(5, 0));
  EXPECT_EQ(block.Pitch, 5);
  // The stamp grows by one for the whole drag, not by one for each value passed, and the track is
  // likewise sent a single time.
  EXPECT_EQ(block.ChangeStamp, stamp + 1);
  EXPECT_EQ(mixer_->SentTracks, std::vector<int32_t>{1});
  EXPECT_TRUE(Form().Cycle_Modified);
}

// An edit whose sending fails (the mixing server has gone) is kept, and the failure shown,
// instead of the error ending the program.
TEST_F(NoteSlidersTest, AServerThatHasGoneIsShownAndTheEditStands) {
  ShowNote(1, 2);
  // The server goes after the note is on show, so the failure can come only from the edit that
  // follows.
  mixer_->Gone = true;
  EXPECT_NO_THROW(Drag(Form().FlFreqSlider, Form().FlFreqLbl, +1, 2));
  EXPECT_EQ(Note(1, 2).Pitch, 2);
  EXPECT_TRUE(Form().Cycle_Modified);
  // The drag passes 1 on its way to 2, yet one message appears, since sending happens at the
  // release and not at the values in between.
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, "The mixing server has gone");
}

TEST_F(NoteSlidersTest, ReleasedWhereItBeganStoresNothing) {
  ShowNote(1, 1);
  const int32_t stamp = Note(1, 1).ChangeStamp;
  // The pan goes to -3 and back. The label follows it and ends on the middle again, while the
  // note, its stamp, the mixer and the modified flag must show no trace of the trip.
  const std::vector<std::string> seen =
      Drag(Form().FlPanSlider, Form().FlPanLbl, -1, -3, /*back=*/true);
  EXPECT_EQ(seen.back(), "Mid");
  EXPECT_EQ(Note(1, 1).Side, 0);
  EXPECT_EQ(Note(1, 1).ChangeStamp, stamp);
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
}

// The pitch is set before the note is shown, so the slider's handler is then called with the value
// the note already holds. It must still repaint the piano roll, but must not count as an edit.
TEST_F(NoteSlidersTest, ChangeToTheHeldPitchOnlyRepaintsTheRoll) {
  Current().Tunes[1].Blocks[1].Pitch = 4;
  ShowNote(1, 1);
  const int32_t stamp = Note(1, 1).ChangeStamp;
  // The scribble is a mark that a repaint wipes out, so its absence afterwards is the proof of
  // painting.
  Scribble(Form().PianoRollPic->Image, 5, 5);
  Form().FlFreqSlider_Change(4);
  EXPECT_FALSE(Scribbled(Form().PianoRollPic->Image, 5, 5));
  EXPECT_EQ(Note(1, 1).ChangeStamp, stamp);
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
}

TEST_F(NoteSlidersTest, LabelsAndTheSlidersEnds) {
  ShowNote(1, 1);
  struct PanCase {
    int32_t value;
    const char* label;
  };
  // The label for full right has no space before the number, unlike 99 % right and full left. Both
  // signs are covered at an end and next to an end or the middle.
  const PanCase pans[] = {{.value = -100, .label = "Left 100%"},
                          {.value = -1, .label = "Left 1%"},
                          {.value = 0, .label = "Mid"},
                          {.value = 99, .label = "Right 99%"},
                          {.value = 100, .label = "Right100%"}};
  for (const PanCase& c : pans) {
    Form().FlPanSlider->SetValue(c.value);
    EXPECT_EQ(Form().FlPanLbl->text().toStdString(), c.label);
    EXPECT_EQ(Note(1, 1).Side, c.value);
  }
  struct PitchCase {
    int32_t value;
    const char* label;
  };
  // Zero reads as an equals sign and positive values carry a plus. The request for 80 is held at
  // the slider's upper end, which is why the label says +59.
  for (const PitchCase& c :
       {PitchCase{.value = 7, .label = "+7"}, PitchCase{.value = 0, .label = "="},
        PitchCase{.value = -7, .label = "-7"}, PitchCase{.value = 80, .label = "+59"}}) {
    Form().FlFreqSlider->SetValue(c.value);
    EXPECT_EQ(Form().FlFreqLbl->text().toStdString(), c.label);
  }
  // The top of the volume slider is 200 %; the bottom of the trim slider is -1 %.
  Form().FlVolumeSlider->SetValue(Form().FlVolumeSlider->MinVal());
  EXPECT_EQ(Note(1, 1).Volume, 200);
  EXPECT_EQ(Form().FlVolumeLbl->text().toStdString(), "200%");
  // The trim is negated in the same way, so the slider's largest value, 1, becomes a trim of -1.
  Form().FlHeightSlider->SetValue(Form().FlHeightSlider->MaxVal());
  EXPECT_EQ(Note(1, 1).TrimHeight, -1);
  EXPECT_EQ(Form().FlHeightLbl->text().toStdString(), "-1%");
}

TEST_F(NoteSlidersTest, TrimBelowZeroRendersTheBlockSilent) {
  WaveType wave;
  wave.Bits = 16;
  wave.Channels = 1;
  wave.SampleRate = 44100;
  wave.Length = 441;
  wave.Left.Redim(wave.Length);
  // The ramp runs from -10950 at sample 1 to 11050 at sample 441. It fits 16 bits and is zero only
  // at sample 220, so silence in the result cannot come from the input.
  for (int32_t i = 1; i <= wave.Length; ++i) wave.Left[i] = static_cast<int16_t>(i * 50 - 11000);
  Song.LoadedWaves.Redim(1);
  Song.LoadedWaveCount = 1;
  Song.LoadedWaves[1].Wave = wave;
  Current().Tunes[1].Blocks[1].SourceNo = 1;
  ShowNote(1, 1);
  // The slider value 1 is stored as trim -1, the one setting below zero.
  Form().FlHeightSlider->SetValue(1);
  NoteType& block = Note(1, 1);
  Note_PrepareWave(block);
  const WaveType& prepared = block.Wave.Read();
  // An empty wave would let the loop below pass without checking a sample, so the length is
  // asserted first.
  ASSERT_GT(prepared.Length, 0);
  for (int32_t i = 1; i <= prepared.Length; ++i) ASSERT_EQ(prepared.Left[i], 0) << i;
}

TEST_F(NoteSlidersTest, PitchAndPanRepaintTheBarRowVolumeAndTrimDoNot) {
  UseTrack(TrackKind_BarCycle, {TestTune({0, 4}), TestTune({0, 8})});
  struct Case {
    const char* what;
    // A pointer to the form's member lets the table name the slider, and the loop looks it up in
    // the form of the running test.
    Slider* TrackSrcFrm::*slider;
    int32_t value;
    bool repainted;
  };
  const Case cases[] = {
      {.what = "pitch", .slider = &TrackSrcFrm::FlFreqSlider, .value = 3, .repainted = true},
      {.what = "pan", .slider = &TrackSrcFrm::FlPanSlider, .value = 20, .repainted = true},
      {.what = "volume", .slider = &TrackSrcFrm::FlVolumeSlider, .value = -50, .repainted = false},
      {.what = "trim", .slider = &TrackSrcFrm::FlHeightSlider, .value = -50, .repainted = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowNote(2, 2);
    // The mark is put 70 pixels, or 14 ticks, right of the rows' left edge and 8 pixels below the
    // top of row 2. Row 2 is placed with pattern 1 open above it, so its top includes the extra
    // height.
    const int x = Form().PatRowLeft + 5 * 14;
    const int y = RowTop({.PatRowLeft = Form().PatRowLeft,
                          .PatRowTop = Form().PatRowTop,
                          .CurPatExtraHeight = Form().CurPatExtraHeight,
                          .CurTune = 1},
                         2) +
                  8;
    Scribble(Form().TunFramPic->Surface(), x, y);
    (Form().*c.slider)->SetValue(c.value);
    // The mark survives exactly when the row was not repainted, hence the negation.
    EXPECT_EQ(Scribbled(Form().TunFramPic->Image, x, y), !c.repainted);
  }
  EXPECT_EQ(Note(2, 2).Pitch, 3);
  EXPECT_EQ(Note(2, 2).Side, 20);
  // Volume and trim leave the row unpainted but are stored all the same: the slider value -50
  // becomes 50 in both fields.
  EXPECT_EQ(Note(2, 2).Volume, 50);
  EXPECT_EQ(Note(2, 2).TrimHeight, 50);
  EXPECT_EQ(Note(1, 2).Side, 0);
}

// The pitch slider repaints the note's row whatever the track's kind: on a step cycle and a
// single file too, its mini keyboard marks the new pitch.
TEST_F(NoteSlidersTest, PitchRepaintsTheNotesRowAndItsMiniKeyboard) {
  ExpectEachKindsRowRepainted([this] { Form().FlFreqSlider->SetValue(4); }, 4);
}

// Every slider of the property box and of the pattern panel shows its back picture at its own
// inner size, fetched once when it was named: the groove runs the whole length of the slider.
TEST_F(NoteSlidersTest, EverySliderShowsItsBackPictureAtItsOwnSize) {
  TrackSrcFrm& w = Form();
  w.FillUpForm();
  w.show();
  // The property box opened from its button, as the user opens it.
  w.StepEditBtn->setGeometry(40, 60, 30, 20);
  // The press acts according to this mode, and with 4 it opens the property box. The visibility
  // check after the click confirms that it did.
  w.EditBtnMode = 4;
  SendMouse(w.StepEditBtn, QEvent::MouseButtonPress, {5, 5});
  SendMouse(w.StepEditBtn, QEvent::MouseButtonRelease, {5, 5});
  ASSERT_TRUE(w.PopSliderPic[1]->isVisible());
  w.grab().save(QDir::temp().filePath("cycle_editor_property_box.png"));
  w.TunPropPic->grab().save(QDir::temp().filePath("cycle_editor_pattern_panel.png"));
  for (Slider* slider : {w.FlFreqSlider, w.FlPanSlider, w.FlVolumeSlider, w.FlHeightSlider,
                         w.TnVolumeSlider, w.TnHeightSlider, w.TnPanSlider}) {
    SCOPED_TRACE(std::to_string(slider->width()) + "x" + std::to_string(slider->height()));
    std::string back = "BallPointer_Back";
    // The key is made from the picture's name and the slider's size, so a key fetched for another
    // size would not match even if the picture were the same.
    EXPECT_EQ(slider->BackPictureKey(),
              ImageProcessFrm::Instance().Get_PicturName(back, slider->width(), slider->height()));
    EXPECT_EQ(slider->ShownPicture().size(), slider->size());
  }
}

TEST_F(NoteSlidersTest, ShowingTheNoteNeverStoresOrSends) {
  TuneType tune = TestTune({0, 4});
  // The values differ from the middle and full settings, so moving the sliders to them would show
  // up as an edit if filling went through the storing path. The stamp of 9 must come out
  // unchanged.
  tune.Blocks[2] =
      NoteType{.Pitch = -12, .Volume = 150, .Side = -40, .TrimHeight = 70, .ChangeStamp = 9};
  UseTrack(TrackKind_BarCycle, {tune});
  ShowNote(1, 2);
  EXPECT_EQ(Form().FlFreqLbl->text().toStdString(), "-12");
  EXPECT_EQ(Form().FlVolumeLbl->text().toStdString(), "150%");
  EXPECT_EQ(Form().FlHeightLbl->text().toStdString(), "70%");
  EXPECT_EQ(Form().FlPanLbl->text().toStdString(), "Left 40%");
  EXPECT_EQ(Form().FlPanSlider->Value(), -40);
  // Pan goes to its slider as it is, while the volume is negated on the way.
  EXPECT_EQ(Form().FlVolumeSlider->Value(), -150);
  EXPECT_EQ(Note(1, 2).ChangeStamp, 9);
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
  // Both filling flags must be down again once the note is on show.
  EXPECT_FALSE(Form().NoteFilling);
  EXPECT_FALSE(Form().PianoFilling);
}

// Pattern 2, block 2 is asked for, but for a single file the edits land in pattern 1, block 1. The
// other notes checked must keep their middle pan.
TEST_F(NoteSlidersTest, SingleFileEditsBlockOneOfPatternOne) {
  UseTrack(TrackKind_SingleFile, {TestTune({0, 4}), TestTune({0, 4})});
  ShowNote(2, 2);
  Form().FlPanSlider->SetValue(30);
  Form().FlFreqSlider->SetValue(-5);
  EXPECT_EQ(Note(1, 1).Side, 30);
  EXPECT_EQ(Note(1, 1).Pitch, -5);
  EXPECT_EQ(Note(2, 2).Side, 0);
  EXPECT_EQ(Note(1, 2).Side, 0);
}

TEST_F(NoteSlidersTest, StatusTips) {
  ShowNote(1, 1);
  struct Case {
    QWidget* control;
    const char* tip;
  };
  const Case cases[] = {
      {.control = Form().FlFreqLbl, .tip = "Pitch shift display"},
      {.control = Form().FlFreqSlider,
       .tip = "Pitch shift of current block/step. Slide the red pointer to change or use the "
              "piano roll."},
      {.control = Form().FlVolumeLbl, .tip = "Volume display"},
      {.control = Form().FlVolumeSlider,
       .tip = "Volume of current block/step. Slide the red pointer to change."},
      {.control = Form().FlHeightLbl, .tip = "Trim height display"},
      {.control = Form().FlHeightSlider,
       .tip = "Trim height of current block/step. Slide the red pointer to change."},
      {.control = Form().FlPanLbl, .tip = "Pan display"},
      {.control = Form().FlPanSlider,
       .tip = "Pan/side of current block/step. Slide the red pointer to change."},
  };
  for (const Case& c : cases) {
    // Clearing the tip first keeps one left by the previous control from passing for this one's.
    mother_.Tip.clear();
    SendMouse(c.control, QEvent::MouseMove, {1, 1});
    EXPECT_EQ(mother_.Tip, c.tip);
  }
}

}  // namespace
