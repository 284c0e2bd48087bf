// Choosing effect sets through the effect-set editor: the pattern's and the property box's
// effect buttons, the notes that take the set, the stamps, the purge of one unused set and the
// buttons' pictures; the effect-set editor is a fake of its interface.
#include <QPixmap>

#include "composer/cycle_editor/picture_label.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

// What the fake effect-set editor saw and how it answers.
struct EditorScript {
  bool ok = false;
  bool append = false;  // OK appends a new set named "new" and chooses it, as the real editor
  int32_t chosen = 0;   // chosen when nothing is appended
  bool use_all = false;
  // -1 means Prepare has not run; 0 could not say that, as it stands for no effect set.
  int32_t seen_previous = -1;
  int32_t seen_level = -1;
  int made = 0;
};

// Answers from the script instead of opening a window, and writes what it was given back into it.
// The form owns each editor through a unique_ptr, so the test has no hold on the object and reads
// the script instead.
class FakeEffectSetEditor final : public EffectSetEditor {
 public:
  // Kept by reference: the script must outlive the editor, and a test may assign a new one before
  // each click.
  explicit FakeEffectSetEditor(EditorScript& script) : script_(script) {}
  void Prepare(int32_t EffectPrevious, int32_t EffectForWhichOne) override {
    script_.seen_previous = EffectPrevious;
    script_.seen_level = EffectForWhichOne;
  }
  // Returns at once. The answers are copied here, so OkClicked and EffectChosen keep their
  // defaults, false and 0, until this has run.
  void ShowModal() override {
    ok_ = script_.ok;
    chosen_ = script_.chosen;
    if (script_.ok && script_.append) {
      // Sets are numbered from 1, so the raised count is also the new set's number: with three
      // sets the new one is 4. It overrides the scripted choice.
      Song.EffectSetCount += 1;
      Song.EffectSets.RedimPreserve(Song.EffectSetCount);
      Song.EffectSets[Song.EffectSetCount] = EffectSetType{.SetName = "new"};
      chosen_ = Song.EffectSetCount;
    }
  }
  bool OkClicked() const override { return ok_; }
  int32_t EffectChosen() const override { return chosen_; }
  // Read straight from the script, whatever OK says, so that a cancelled editor can still report
  // the tick.
  bool UseAllTicked() const override { return script_.use_all; }

 private:
  EditorScript& script_;
  bool ok_ = false;
  int32_t chosen_ = 0;
};

// Sets up three named effect sets and a two-pattern bar track, and puts the fake in place of the
// real editor. Tests script an answer, click a button handler and compare set names rather than
// numbers, because purging a set renumbers those behind it.
class EffectSetChooseTest : public CycleEditorTest {
 protected:
  void SetUp() override {
    CycleEditorTest::SetUp();
    // Sets "S1".."S3"; blocks 1..3 of pattern 1 use sets 1, 2, 1.
    Song.EffectSetCount = 3;
    Song.EffectSets.Redim(3);
    for (int32_t s = 1; s <= 3; ++s) {
      Song.EffectSets[s] = EffectSetType{.SetName = "S" + std::to_string(s), .ChangeStamp = s};
    }
    UseTrack(TrackKind_BarCycle, {TestTune({0, 4, 8}), TestTune({0})});
    SetSets({1, 2, 1});
    Form().MakeEffectSetEditor = [this] {
      ++script_.made;
      return std::make_unique<FakeEffectSetEditor>(script_);
    };
    Form().FillUpForm();
    // Drops whatever was sent during set-up, so a test sees only the sends of its own clicks.
    mixer_->SentTracks.clear();
  }

  // The list counts from 0 and the blocks from 1, hence i + 1.
  void SetSets(std::vector<int32_t> sets) {
    for (size_t i = 0; i < sets.size(); ++i) {
      Current().Tunes[1].Blocks[static_cast<int64_t>(i + 1)].EffectSetNo = sets[i];
    }
  }
  // The property box on block n of pattern 1.
  void BoxOn(int32_t n) {
    Form().PropTuneNo = 1;
    Form().PropNoteNo = n;
  }
  // Looks the number up in the song's present list, so the result stays comparable after a purge.
  // Number 0 has no entry and must not be looked up.
  std::string SetNameOf(const NoteType& note) {
    return note.EffectSetNo == 0 ? "(none)" : Song.EffectSets[note.EffectSetNo].SetName;
  }
  std::vector<std::string> BlockSets() {
    std::vector<std::string> names;
    const TuneType& tune = Current().Tunes[1];
    for (int32_t i = 1; i <= tune.BlockCount; ++i) names.push_back(SetNameOf(tune.Blocks[i]));
    return names;
  }
  std::vector<std::string> SetNames() {
    std::vector<std::string> names;
    for (int32_t s = 1; s <= Song.EffectSetCount; ++s) names.push_back(Song.EffectSets[s].SetName);
    return names;
  }
  // A pixmap may hand back its image in another pixel format, and images of different formats do
  // not compare equal, so it is brought to RGB32 first.
  bool Shows(const PictureLabel* button, size_t picture) {
    return button->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
           Form().SourcePic[picture];
  }

  EditorScript script_;
};

TEST_F(EffectSetChooseTest, TheEditorIsMadeForEachUseWithTheSetAndTheLevel) {
  struct Case {
    uint8_t kind;
    int32_t level;
  };
  for (const Case& c : {Case{.kind = TrackKind_SingleFile, .level = 4},
                        Case{.kind = TrackKind_BarCycle, .level = 2},
                        Case{.kind = TrackKind_StepCycle, .level = 3}}) {
    UseTrack(c.kind, {TestTune({0, 4, 8}, 16, 4)});
    // Step cycles keep their notes in Steps and the other two kinds in Blocks; the box's note
    // number counts in whichever applies.
    NoteType& note =
        c.kind == TrackKind_StepCycle ? Current().Tunes[1].Steps[2] : Current().Tunes[1].Blocks[1];
    note.EffectSetNo = 2;
    BoxOn(c.kind == TrackKind_StepCycle ? 2 : 1);
    // The count runs on across the three kinds, so each pass compares with its own starting value.
    const int made = script_.made;
    Form().TunBlkEffBtn_Click();
    EXPECT_EQ(script_.made, made + 1);
    EXPECT_EQ(script_.seen_previous, 2);
    EXPECT_EQ(script_.seen_level, c.level);
  }
}

TEST_F(EffectSetChooseTest, ANewSetForAllGoesToEveryBlockOfThePattern) {
  BoxOn(2);
  const TrackType before = Current();
  script_ = {.ok = true, .append = true, .use_all = true};
  Form().TunBlkEffBtn_Click();
  EXPECT_EQ(BlockSets(), (std::vector<std::string>{"new", "new", "new"}));
  for (int32_t i = 1; i <= 3; ++i) {
    // Each block is stamped exactly once, the one in the box as well as those that follow it.
    EXPECT_EQ(Current().Tunes[1].Blocks[i].ChangeStamp, before.Tunes[1].Blocks[i].ChangeStamp + 1);
  }
  EXPECT_EQ(Current().Tunes[2], before.Tunes[2]);
  // Three blocks changed, but the track goes to the mixer once.
  EXPECT_EQ(mixer_->SentTracks, (std::vector<int32_t>{1}));
  EXPECT_TRUE(Form().Cycle_Modified);
  // One unused set goes per click: the first, S1.
  EXPECT_EQ(SetNames(), (std::vector<std::string>{"S2", "S3", "new"}));
  // Picture 6 is the button of a note that has effects, picture 7 the grey one of a note without.
  EXPECT_TRUE(Shows(Form().TunBlkEffBtn, 6));
}

TEST_F(EffectSetChooseTest, CancelForAllGivesTheOthersTheNotesSetAndStampsOnlyThoseThatChanged) {
  BoxOn(1);
  const TrackType before = Current();
  // The tick counts even without OK: the box's block keeps S1 and the others take it over.
  script_ = {.ok = false, .use_all = true};
  Form().TunBlkEffBtn_Click();
  EXPECT_EQ(BlockSets(), (std::vector<std::string>{"S1", "S1", "S1"}));
  const TuneType& tune = Current().Tunes[1];
  EXPECT_EQ(tune.Blocks[1].ChangeStamp, before.Tunes[1].Blocks[1].ChangeStamp);
  EXPECT_EQ(tune.Blocks[2].ChangeStamp, before.Tunes[1].Blocks[2].ChangeStamp + 1);
  // Block 3 had S1 already, so only block 2 gets a new stamp.
  EXPECT_EQ(tune.Blocks[3].ChangeStamp, before.Tunes[1].Blocks[3].ChangeStamp);
  EXPECT_EQ(mixer_->SentTracks, (std::vector<int32_t>{1}));
}

TEST_F(EffectSetChooseTest, OkWithoutAChangeGivesANewNumberAndPurgesTheOldSet) {
  // Block 2 alone uses S2; S1 is used by blocks 1 and 3, S3 by pattern 2.
  Current().Tunes[2].EffectSetNo = 3;
  BoxOn(2);
  const int32_t stamp = Current().Tunes[1].Blocks[2].ChangeStamp;
  script_ = {.ok = true, .append = true};
  Form().TunBlkEffBtn_Click();
  // The new set is appended as number 4 and becomes 3 when S2 goes, so the block's number has to
  // move down with it.
  EXPECT_EQ(BlockSets(), (std::vector<std::string>{"S1", "new", "S1"}));
  EXPECT_EQ(Current().Tunes[1].Blocks[2].ChangeStamp, stamp + 1);
  EXPECT_EQ(SetNames(), (std::vector<std::string>{"S1", "S3", "new"}));
  // Pattern 2's own number is shifted too: S3 was set 3 and is now set 2. Left at 3 it would name
  // the new set.
  EXPECT_EQ(SetNameOf(NoteType{.EffectSetNo = Current().Tunes[2].EffectSetNo}), "S3");
}

TEST_F(EffectSetChooseTest, AfterTheEditorsCancelTheBlockKeepsItsEffects) {
  // The arrangement window keeps the track when it shows the editor ...
  Form().show();
  // A plain copy holding the set numbers 1, 2, 1, which mean something only while the song's list
  // keeps its order.
  const TrackType saved = Current();
  BoxOn(2);
  script_ = {.ok = true, .append = true};
  Form().TunBlkEffBtn_Click();
  // The first click left S1, S3, new. This one appends another set and gives it to all three
  // blocks, so S1 is the first unused set and goes.
  script_ = {.ok = true, .append = true, .use_all = true};
  Form().TunBlkEffBtn_Click();
  // S2 and S1 went, unused.
  ASSERT_EQ(SetNames(), (std::vector<std::string>{"S3", "new", "new"}));
  Form().CancelBtn_Click();
  // ... and puts it back after Cancel: its numbers name the same sets as before.
  Current() = saved;
  EXPECT_EQ(BlockSets(), (std::vector<std::string>{"S1", "S2", "S1"}));
  // The purged sets return to their old places and the added ones stay behind them, so numbers 1
  // to 3 name the same sets again.
  EXPECT_EQ(SetNames(), (std::vector<std::string>{"S1", "S2", "S3", "new", "new"}));
}

TEST_F(EffectSetChooseTest, CancelChangesNoNoteButStillPurgesOneUnusedSet) {
  BoxOn(1);
  const TrackType before = Current();
  script_ = {.ok = false};
  Form().TunBlkEffBtn_Click();
  EXPECT_EQ(BlockSets(), (std::vector<std::string>{"S1", "S2", "S1"}));
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(Current().Tunes[1].Blocks[i].ChangeStamp, before.Tunes[1].Blocks[i].ChangeStamp);
  }
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
  // S3 was used by nobody, and the purge does not depend on OK.
  EXPECT_EQ(SetNames(), (std::vector<std::string>{"S1", "S2"}));
  EXPECT_TRUE(Shows(Form().TunBlkEffBtn, 6));
}

TEST_F(EffectSetChooseTest, ClearingTheEffectsTurnsTheButtonGrey) {
  BoxOn(2);
  // OK with set 0 takes the effects off, unlike a cancel, which keeps the number.
  script_ = {.ok = true, .chosen = 0};
  Form().TunBlkEffBtn_Click();
  EXPECT_EQ(Current().Tunes[1].Blocks[2].EffectSetNo, 0);
  EXPECT_TRUE(Shows(Form().TunBlkEffBtn, 7));
  EXPECT_EQ(mixer_->SentTracks, (std::vector<int32_t>{1}));
}

TEST_F(EffectSetChooseTest, ThePatternsButtonStoresAChangedSetOnly) {
  TuneType& tune = Current().Tunes[1];
  // With S3 on the pattern and S1 and S2 on its blocks, all three sets are in use, so the first
  // click has nothing to purge.
  tune.EffectSetNo = 3;
  const int32_t stamp = tune.ChangeStamp;
  // Cancelled: the number stays, the purge still runs, the picture is set.
  script_ = {.ok = false};
  Form().TunEff2Btn_Click();
  EXPECT_EQ(script_.seen_previous, 3);
  // Level 1 is the pattern's own; its blocks, steps and single files pass 2, 3 and 4.
  EXPECT_EQ(script_.seen_level, 1);
  EXPECT_EQ(Song.EffectSets[Current().Tunes[1].EffectSetNo].SetName, "S3");
  EXPECT_EQ(Current().Tunes[1].ChangeStamp, stamp);
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
  EXPECT_EQ(Song.EffectSetCount, 3);  // nothing was unused
  EXPECT_TRUE(Shows(Form().TunEff2Btn, 6));

  script_ = {.ok = true, .chosen = 0};
  Form().TunEff2Btn_Click();
  EXPECT_EQ(Current().Tunes[1].EffectSetNo, 0);
  EXPECT_EQ(Current().Tunes[1].ChangeStamp, stamp + 1);
  EXPECT_EQ(mixer_->SentTracks, (std::vector<int32_t>{1}));
  EXPECT_TRUE(Form().Cycle_Modified);
  // Taking S3 off the pattern leaves it without a user, and the same click purges it.
  EXPECT_EQ(SetNames(), (std::vector<std::string>{"S1", "S2"}));
  EXPECT_TRUE(Shows(Form().TunEff2Btn, 7));

  // A single file has no pattern effects.
  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  const int made = script_.made;
  Form().TunEff2Btn_Click();
  // The handler returns before an editor is made, so the count stands still.
  EXPECT_EQ(script_.made, made);
}

}  // namespace
