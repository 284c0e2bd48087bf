// The current pattern's settings fields: ranges, stamps, messages and the step resize.
#include <QLabel>
#include <QScrollBar>

#include "composer/skin/trans_display.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

using Field = TrackSrcFrm::PatternField;

// Enter takes a text straight to the form's key handler, which reads the box, holds the number to
// the field's range, stores it and writes the stored value back into the box. The field and the
// box are separate arguments, so a test can use a box that is not on the form. Results are read
// back through Tune, which fetches pattern 1 anew at each call and so stays right after another
// UseTrack.
class PatternFieldsTest : public CycleEditorTest {
 protected:
  // Types the text into the field and presses Enter.
  void Enter(Field field, TransDisplay* box, const char* text) {
    box->SetText(text);
    // 13 is the carriage return, the key code of Enter.
    int16_t key = 13;
    Form().PatternField_KeyPress(field, box, key);
  }
  TuneType& Tune() { return Current().Tunes[1]; }
};

// What happens out of range depends on the field. Steps per cycle and duration go to the nearest
// limit, so 500 becomes 100 and a duration of 1 becomes 2. Delays fall to 0 instead, also when
// they are too large, so 1001 steps are stored as 0.
TEST_F(PatternFieldsTest, TextsAreHeldToEachFieldsRange) {
  UseTrack(TrackKind_StepCycle, {TestTune({0}, 16, 4)});
  Form().FillUpForm();
  struct Case {
    Field field;
    const char* text;
    int32_t TuneType::*stored;
    int32_t value;
  };
  // A half is rounded to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Text after a number
  // is ignored, so "7 x" is 7, and an empty text ends at the lower limit.
  const Case cases[] = {
      {.field = Field::StepsPerCycle,
       .text = "500",
       .stored = &TuneType::StepsPerCycle,
       .value = 100},
      {.field = Field::StepsPerCycle, .text = "", .stored = &TuneType::StepsPerCycle, .value = 1},
      {.field = Field::Duration, .text = "1", .stored = &TuneType::TicksPerCycle, .value = 2},
      {.field = Field::Duration, .text = "1001", .stored = &TuneType::TicksPerCycle, .value = 1000},
      {.field = Field::DelaySteps, .text = "1001", .stored = &TuneType::StartSteps, .value = 0},
      {.field = Field::DelaySteps, .text = "12.5", .stored = &TuneType::StartSteps, .value = 12},
      {.field = Field::DelaySteps, .text = "-5", .stored = &TuneType::StartSteps, .value = 0},
      {.field = Field::DelayTicks, .text = "13.5", .stored = &TuneType::StartTicks, .value = 14},
      {.field = Field::DelayTicks, .text = "10001", .stored = &TuneType::StartTicks, .value = 0},
      {.field = Field::Repeats, .text = "7 x", .stored = &TuneType::Repeats, .value = 7},
      {.field = Field::Repeats, .text = "25", .stored = &TuneType::Repeats, .value = 25},
  };
  // The field is shown again with the value stored; a scratch box keeps it for the check.
  TransDisplay box(&Form());
  for (const Case& c : cases) {
    Enter(c.field, &box, c.text);
    EXPECT_EQ(Tune().*c.stored, c.value) << c.text;
    EXPECT_EQ(box.Text().toStdString(), std::to_string(c.value)) << c.text;
  }
  // None of the corrections above may speak to the user. Only the repeats outside 1 to 25, tried
  // next, bring up a message, and both are stored as 1.
  EXPECT_TRUE(messages_.Messages.empty());
  for (const char* text : {"26", "0"}) {
    Enter(Field::Repeats, Form().TuneRepeatsTxt, text);
    EXPECT_EQ(Tune().Repeats, 1) << text;
  }
  ASSERT_EQ(messages_.Messages.size(), 2u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "Do not repeat pattern too many times here.\r\nInstead, use multiple play position "
            "blocks on the sequencer track.\r\n(25 or less is allowed, 1 to 10 is recommended)");
}

// A delay raises the track's ChangeStamp2 from 40 to 41 and leaves the pattern's stamp at 7,
// whereas a duration raises the pattern's stamp to 8.
TEST_F(PatternFieldsTest, DelaysStampTheTrackOthersThePatternAndTheSameValueNothing) {
  UseTrack(TrackKind_BarCycle, {TestTune({0})});
  Form().FillUpForm();
  // The number of tracks sent so far is the baseline, so the checks below count just what the
  // entries add.
  const size_t sent = mixer_->SentTracks.size();
  Enter(Field::DelayTicks, Form().TuneDelayTicTxt[1], "40");
  EXPECT_EQ(Tune().StartTicks, 40);
  EXPECT_EQ(Current().ChangeStamp2, 41);
  EXPECT_EQ(Tune().ChangeStamp, 7);
  EXPECT_TRUE(Form().Cycle_Modified);
  EXPECT_EQ(mixer_->SentTracks.size(), sent + 1);

  Form().Cycle_Modified = false;
  // With its leading space the text differs but the number does not. Nothing is stamped, marked as
  // modified or sent, yet the box is rewritten in the plain form.
  Enter(Field::DelayTicks, Form().TuneDelayTicTxt[1], " 40");
  EXPECT_EQ(Current().ChangeStamp2, 41);
  EXPECT_FALSE(Form().Cycle_Modified);
  EXPECT_EQ(Form().TuneDelayTicTxt[1]->Text().toStdString(), "40");
  EXPECT_EQ(mixer_->SentTracks.size(), sent + 1);

  Enter(Field::Duration, Form().TuneDurTxt, "32");
  EXPECT_EQ(Tune().TicksPerCycle, 32);
  EXPECT_EQ(Tune().ChangeStamp, 8);

  // While the form is filling its fields, an entry must be ignored, so the duration stays at 32
  // and not 48.
  Form().PatFilling = true;
  Enter(Field::Duration, Form().TuneDurTxt, "48");
  EXPECT_EQ(Tune().TicksPerCycle, 32);
  Form().PatFilling = false;
}

TEST_F(PatternFieldsTest, DurationSetsTheScrollRangeAtOnceAndLeavesNoOldBox) {
  UseTrack(TrackKind_BarCycle, {TestTune({0}, 200)});
  Form().FillUpForm();
  QScrollBar* bar = Form().TunFramHScroll;
  ASSERT_EQ(Form().TunFramPic->width(), 750);
  // The range is the pattern's width at 5 pixels a tick less half the frame: 200 ticks are 1000
  // pixels, and half of 750 is 375, which leaves 625.
  EXPECT_EQ(bar->maximum(), 1000 - 375);

  // Shorter, unscrolled: the range shrinks and the row alone is repainted, its open box at the
  // new width.
  Enter(Field::Duration, Form().TuneDurTxt, "16");
  // Sixteen ticks are 80 pixels, less than half the frame, so the difference would be negative and
  // the range stops at its floor of 10.
  EXPECT_EQ(bar->maximum(), 10);
  const int32_t base = 5 + 17;
  const BgrColor blue = 0xFFC0C0;
  // The pattern now ends at 10 + 80 = 90, so x = 85 is inside the open box and x = 120 is past it,
  // where the wider box was painted before.
  EXPECT_EQ(BgrOf(Form().TunFramPic->Image.pixel(85, base + 100)), blue);
  EXPECT_EQ(BgrOf(Form().TunFramPic->Image.pixel(120, base + 100)), Form().PatRowBackColor);

  Enter(Field::Duration, Form().TuneDurTxt, "400");
  EXPECT_EQ(bar->maximum(), 2000 - 375);
  bar->setValue(bar->maximum());
  // Shorter, scrolled fully right: the bar is pulled back and the rows move with it.
  Enter(Field::Duration, Form().TuneDurTxt, "200");
  EXPECT_EQ(bar->maximum(), 1000 - 375);
  // The bar stood at 1625, beyond the new maximum of 625. It must come down to it, and the rows'
  // left edge must follow to 10 - 625 = -615.
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(Form().PatRowLeft, 10 - bar->maximum());
  // The separator after the row lies 8 pixels right of the frame's right edge.
  const int32_t x1 = Form().PatRowLeft - 1 + 5 * 200 + 2;
  EXPECT_EQ(BgrOf(Form().TunFramPic->Image.pixel(x1 + 8, 10)), 0x808080u);
  EXPECT_EQ(BgrOf(Form().TunFramPic->Image.pixel(x1 - 5, base + 100)), blue);
}

// Growing from 4 to 8 steps fills steps 5 to 8 with copies of step 4, recognised by its pitch of
// 5. Shrinking to 3 also cuts the array itself and pulls the current step back from 6 to 3.
TEST_F(PatternFieldsTest, StepCountCopiesTheLastStepAndKeepsTheCurrentOneInside) {
  UseTrack(TrackKind_StepCycle, {TestTune({0}, 16, 4)});
  Tune().Steps[4].Pitch = 5;
  Form().FillUpForm();
  Enter(Field::StepCount, Form().TuneTotStepsTxt, "8");
  // The loop below indexes up to step 8, so a wrong count has to end the test here.
  ASSERT_EQ(Tune().StepCount, 8);
  for (int32_t k = 5; k <= 8; ++k) EXPECT_EQ(Tune().Steps[k].Pitch, 5) << k;
  Tune().CurStep = 6;
  Enter(Field::StepCount, Form().TuneTotStepsTxt, "3");
  EXPECT_EQ(Tune().StepCount, 3);
  EXPECT_EQ(Tune().Steps.Upper(), 3);
  EXPECT_EQ(Tune().CurStep, 3);
}

}  // namespace
