// Switching the current track between single file, bar cycle and step cycle.
#include <QRadioButton>

#include "composer/cycle_editor/editor_settings.h"
#include "composer/skin/super_label.h"
#include "platform/ini_file.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

using CycleKindChoiceTest = CycleEditorTest;

// Two switches must each leave one trace: the stamp goes from 40 to 42, track 1 is sent twice and
// the edit box is refilled twice.
TEST_F(CycleKindChoiceTest, SwitchingKeepsThePatternsAndTellsTheMixerEachTime) {
  UseTrack(TrackKind_BarCycle, {TestTune({0, 4}), TestTune({2}), TestTune({1, 5, 9})});
  // Copied before the first switch, to compare the blocks after the way there and back.
  const NumberedArray<TuneType> tunes = Current().Tunes;
  Form().FillUpForm();
  Form().CycTypeOpn_Click(TrackKind_StepCycle);
  EXPECT_EQ(Form().HeadingLbl->Caption().toStdString(), " Step Cycle:");
  Form().CycTypeOpn_Click(TrackKind_BarCycle);
  EXPECT_EQ(Form().HeadingLbl->Caption().toStdString(), " Bar Cycle:");
  EXPECT_EQ(Current().Kind, TrackKind_BarCycle);
  EXPECT_EQ(Current().ChangeStamp2, 42);
  EXPECT_EQ(mixer_->SentTracks, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(views_.CallsOf("Track_FillupCurCyEditBox").size(), 2u);
  EXPECT_TRUE(Form().Cycle_Modified);
  for (int32_t t = 1; t <= 3; ++t) {
    ASSERT_EQ(Current().Tunes[t].BlockCount, tunes[t].BlockCount) << t;
    for (int32_t b = 1; b <= tunes[t].BlockCount; ++b) {
      EXPECT_EQ(Current().Tunes[t].Blocks[b].StartTick, tunes[t].Blocks[b].StartTick) << t;
    }
  }
}

TEST_F(CycleKindChoiceTest, SingleFileOnAnEmptyPatternGetsOneDefaultBlock) {
  UseTrack(TrackKind_BarCycle, {TestTune({})});
  Form().FillUpForm();
  Form().CycTypeOpn_Click(TrackKind_SingleFile);
  const TuneType& tune = Current().Tunes[1];
  ASSERT_EQ(tune.BlockCount, 1);
  const NoteType& block = tune.Blocks[1];
  EXPECT_EQ(block.Volume, 100);
  // Differs from the 100 that TestTune gives, so the block must come from the switch itself.
  EXPECT_EQ(block.TrimHeight, 80);
  EXPECT_EQ(block.SourceNo, 0);
  EXPECT_EQ(block.StartTick, 0);
  EXPECT_EQ(block.ChangeStamp, 0);

  // A pattern that already has blocks keeps them all, even though a single file needs just one.
  UseTrack(TrackKind_BarCycle, {TestTune({3, 7})});
  Form().FillUpForm();
  Form().CycTypeOpn_Click(TrackKind_SingleFile);
  EXPECT_EQ(Current().Tunes[1].BlockCount, 2);
}

TEST_F(CycleKindChoiceTest, TheWindowTakesTheNewKindsStoredSize) {
  // The stored pair is height, then width, and the leading 0 in the key selects the single file
  // kind. The bar cycle's width of 15000 is checked first, to show that the switch does the
  // resizing.
  WriteAppIni(kTrkSrcSection, "0Window Size", "6000,9000");
  Form().FillUpForm();
  EXPECT_EQ(Form().WidthTwips(), 15000);
  Form().CycTypeOpn_Click(TrackKind_SingleFile);
  EXPECT_EQ(Form().HeightTwips(), 6000);
  EXPECT_EQ(Form().WidthTwips(), 9000);
}

TEST_F(CycleKindChoiceTest, FillingShowsTheTracksKindWithoutSwitching) {
  Form().FillUpForm();
  Form().CycTypeSelect(TrackKind_StepCycle);
  EXPECT_EQ(Current().ChangeStamp2, 41);
  // The switch above set the flag; it is cleared so that the last checks see only what filling
  // does.
  Form().Cycle_Modified = false;

  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  EXPECT_TRUE(Form().CycTypeOpn[TrackKind_SingleFile]->isChecked());
  EXPECT_FALSE(Form().CycTypeOpn[TrackKind_StepCycle]->isChecked());
  // UseTrack put the stamp back to 40, so a switch triggered by checking the button would show as
  // 41. The one send recorded is from the earlier choice.
  EXPECT_EQ(Current().ChangeStamp2, 40);
  EXPECT_FALSE(Form().Cycle_Modified);
  EXPECT_TRUE(mixer_->SentTracks.size() == 1u);
}

}  // namespace
