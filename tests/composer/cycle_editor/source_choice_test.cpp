// Choosing a note's source wave in the collection window: the chooser's preset, the notes that
// take the wave, the stamps, and what is rendered and sent; the chooser is a fake of the
// collection window's interface.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "composer/engine/loaded_wave.h"
#include "composer/engine/local_mixer.h"
#include "composer/shell/child_windows.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"
#include "wave_core/wave_file.h"

namespace {

// The collection window as a chooser: records what it is given and answers as told.
class FakeChooser final : public CollectionChild {
 public:
  // Hands out the fake's own state: the editor writes its preset there and reads the answer from
  // the same place.
  CollectionWindowState& State() override { return state; }
  void RefreshCollections() override { Calls.push_back("RefreshCollections"); }
  void EnableSaveBtn(bool enabled) override {
    Calls.push_back(enabled ? "EnableSaveBtn(1)" : "EnableSaveBtn(0)");
  }
  bool UseAllTicked() const override { return UseAll; }
  // The preset and the current group are recorded before Answer runs, because Answer overwrites
  // the same state. With no Answer the state stays as the editor set it, which acts as a cancel
  // when OkClicked was cleared.
  void ShowModal() override {
    Calls.push_back("ShowModal");
    AtShow = state;
    CurrentGroupAtShow = Collection.CurrentGroup;
    if (Answer) Answer(state);
  }
  bool IsVisible() const override { return false; }
  void SetDisplayColors(BgrColor, BgrColor) override {}
  void ShowLoopState(bool) override {}
  void ShowPlayState(bool) override {}
  void UpdatePlayPointer() override {}

  CollectionWindowState state;
  bool UseAll = false;
  std::function<void(CollectionWindowState&)> Answer;
  std::vector<std::string> Calls;
  CollectionWindowState AtShow;
  // A value no case expects, so a chooser that was never shown can't pass for one shown with group
  // 0.
  int32_t CurrentGroupAtShow = -99;
};

// Gives the editor a collection of two groups, A and B in the first and C in the second, plus one
// recording. Each item is a real wave file in a temporary folder, so a choice goes through actual
// loading; the samples differ, so a test can tell which file sounds.
class NoteChooseSourceTest : public CycleEditorTest {
 protected:
  void SetUp() override {
    CycleEditorTest::SetUp();
    Collection = CollectionType{};
    Collection.GroupCount = 2;
    Collection.Groups.Redim(2);
    AddItem(Collection.Groups[1], "A.wav", {100, 200, 300});
    AddItem(Collection.Groups[1], "B.wav", {-5, -6});
    AddItem(Collection.Groups[2], "C.wav", {7});
    AddItem(Song.MyRecordings, "Take.wav", {11, 12});
    // A global that an earlier test may have changed.
    LastSourceNo = 0;
    InstallCollectionChild(&chooser_);
  }
  void TearDown() override {
    // chooser_ dies with the fixture, so it is taken out before anything else is torn down.
    InstallCollectionChild(nullptr);
    CycleEditorTest::TearDown();
  }

  void AddItem(CollectionGroupType& group, const std::string& name,
               const std::vector<Sample>& samples) {
    WaveType wave = MakeWave(samples);
    // A failed write ends only this helper, before the item is listed; the set-up that called it
    // goes on.
    ASSERT_TRUE(Wave_WriteFile(wave, dir_.File(name)));
    group.ItemCount += 1;
    // Items count from 1, so the new last index equals the count. The resize has to keep the items
    // already added.
    group.Items.RedimPreserve(group.ItemCount);
    group.Items[group.ItemCount] = {.FileName = name, .Folder = dir_.Path()};
  }

  // The chooser answers OK with the group and item.
  void Choose(int32_t group_no, int32_t item_no) {
    // The numbers are captured by value because the answer stays in the chooser after this method
    // returns and serves later shows too.
    chooser_.Answer = [group_no, item_no](CollectionWindowState& state) {
      state.OkClicked = true;
      state.SelectedGroup = group_no;
      state.SelectedFile = item_no;
    };
    Form().Note_ChooseSource();
  }

  // A cache entry of the group and item, without samples.
  int32_t AddEntry(int32_t group_no, int32_t item_no) {
    Song.LoadedWaveCount += 1;
    Song.LoadedWaves.RedimPreserve(Song.LoadedWaveCount);
    // The preset needs only the group and item numbers, so no file has to exist; that allows
    // entries pointing past the lists, such as item 4 of group 2.
    Song.LoadedWaves[Song.LoadedWaveCount] = {.GroupNo = group_no, .ItemNo = item_no};
    return Song.LoadedWaveCount;
  }

  ScopedTempDir dir_;
  FakeChooser chooser_;
};

// The chooser is told the note's group and item as they stand, while the lists' current items are
// kept in range. For item 4 of group 2, which holds one item, SelectedFile is 4 but the group's
// current item becomes 0. A recording leaves the collection's current group at 2, and group 5 of 2
// makes it 0.
TEST_F(NoteChooseSourceTest, PresetsTheChooserFromTheNotesWave) {
  struct Case {
    const char* what;
    int32_t group_no;  // of the block's cache entry; 0 the default wave
    int32_t item_no;
    int32_t preset_group;
    int32_t current_group;  // the collection's current group at the show
    int32_t group1_item;    // the current items at the show
    int32_t group2_item;
    int32_t recordings_item;
  };
  const Case cases[] = {
      {.what = "default wave",
       .group_no = 0,
       .item_no = 0,
       .preset_group = 1,
       .current_group = 1,
       .group1_item = 0,
       .group2_item = 1,
       .recordings_item = 1},
      {.what = "recording",
       .group_no = -1,
       .item_no = 1,
       .preset_group = -1,
       .current_group = 2,
       .group1_item = 2,
       .group2_item = 1,
       .recordings_item = 1},
      {.what = "recording past the list",
       .group_no = -1,
       .item_no = 3,
       .preset_group = -1,
       .current_group = 2,
       .group1_item = 2,
       .group2_item = 1,
       .recordings_item = 0},
      {.what = "group item",
       .group_no = 1,
       .item_no = 2,
       .preset_group = 1,
       .current_group = 1,
       .group1_item = 2,
       .group2_item = 1,
       .recordings_item = 1},
      {.what = "item past the group",
       .group_no = 2,
       .item_no = 4,
       .preset_group = 2,
       .current_group = 2,
       .group1_item = 2,
       .group2_item = 0,
       .recordings_item = 1},
      {.what = "group past the collection",
       .group_no = 5,
       .item_no = 1,
       .preset_group = 5,
       .current_group = 0,
       .group1_item = 2,
       .group2_item = 1,
       .recordings_item = 1},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the entry added next is number 1 again.
    Song.LoadedWaves.Redim(0);
    Song.LoadedWaveCount = 0;
    Current().Tunes[1].Blocks[1].SourceNo = c.group_no == 0 ? 0 : AddEntry(c.group_no, c.item_no);
    // None of these starts at 0, so a selection that was reset can be told from one left alone.
    Collection.CurrentGroup = 2;
    Collection.Groups[1].CurItem = 2;
    Collection.Groups[2].CurItem = 1;
    Song.MyRecordings.CurItem = 1;
    // Both flags start as a previous show might have left them; opening the chooser must clear
    // them.
    chooser_.state.Collection_ModifiedAgain = true;
    chooser_.state.OkClicked = true;
    chooser_.Answer = nullptr;
    Form().Note_ChooseSource();
    const CollectionWindowState& seen = chooser_.AtShow;
    EXPECT_EQ(seen.PreviousGroup, c.preset_group) << c.what;
    EXPECT_EQ(seen.SelectedGroup, c.preset_group) << c.what;
    EXPECT_EQ(seen.PreviousFile, c.item_no) << c.what;
    EXPECT_EQ(seen.SelectedFile, c.item_no) << c.what;
    EXPECT_FALSE(seen.Collection_ModifiedAgain) << c.what;
    EXPECT_FALSE(seen.OkClicked) << c.what;
    EXPECT_EQ(chooser_.CurrentGroupAtShow, c.current_group) << c.what;
    // The fake never changes the current items, so reading them after the call gives what they
    // were at the show.
    EXPECT_EQ(Collection.Groups[1].CurItem, c.group1_item) << c.what;
    EXPECT_EQ(Collection.Groups[2].CurItem, c.group2_item) << c.what;
    EXPECT_EQ(Song.MyRecordings.CurItem, c.recordings_item) << c.what;
  }
}

TEST_F(NoteChooseSourceTest, TellsTheChooserTheKindAndWhetherToOfferSave) {
  const std::pair<uint8_t, bool> cases[] = {
      {TrackKind_SingleFile, true}, {TrackKind_BarCycle, false}, {TrackKind_StepCycle, true}};
  for (const auto& [kind, changed] : cases) {
    UseTrack(kind, {TestTune({0, 4})});
    chooser_.state.DefaultListChanged = changed;
    // The fake's list grows with every show; cleared, it holds just this round.
    chooser_.Calls.clear();
    Form().Note_ChooseSource();
    EXPECT_EQ(chooser_.AtShow.FileForWhichOne, kind);
    // The order counts as well: the Save button and the lists must be ready before the modal show,
    // which comes last.
    EXPECT_EQ(chooser_.Calls,
              (std::vector<std::string>{changed ? "EnableSaveBtn(1)" : "EnableSaveBtn(0)",
                                        "RefreshCollections", "ShowModal"}));
  }
}

// Each answer fails in one respect and is otherwise valid: not confirmed, group 0, or item 0. So
// each condition has to be checked on its own.
TEST_F(NoteChooseSourceTest, CancelOrNoGroupOrNoItemChangesNothing) {
  const std::function<void(CollectionWindowState&)> answers[] = {
      [](CollectionWindowState& state) {
        state.OkClicked = false;
        state.SelectedGroup = 1;
        state.SelectedFile = 1;
      },
      [](CollectionWindowState& state) {
        state.OkClicked = true;
        state.SelectedGroup = 0;
        state.SelectedFile = 1;
      },
      [](CollectionWindowState& state) {
        state.OkClicked = true;
        state.SelectedGroup = 1;
        state.SelectedFile = 0;
      },
  };
  LastSourceNo = 7;
  Form().FillUpForm();
  // Cleared after the form is filled, so that only a send caused by the answers counts.
  mixer_->SentTracks.clear();
  const TrackType before = Current();
  // The count is compared rather than the depth: a busy state shown and ended again would still be
  // noticed.
  const int shown = busy_.Shown;
  for (const auto& answer : answers) {
    chooser_.Answer = answer;
    Form().Note_ChooseSource();
  }
  EXPECT_EQ(Current(), before);
  EXPECT_EQ(Song.LoadedWaveCount, 0);
  EXPECT_EQ(LastSourceNo, 7);
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
  EXPECT_EQ(busy_.Shown, shown);
}

TEST_F(NoteChooseSourceTest, OkGivesTheNoteOrEveryNoteOfItsPatternTheWave) {
  struct Case {
    uint8_t kind;
    bool use_all;
    std::vector<int32_t> chosen;  // notes of pattern 1 that take the wave
  };
  const Case cases[] = {
      {.kind = TrackKind_BarCycle, .use_all = false, .chosen = {2}},
      {.kind = TrackKind_BarCycle, .use_all = true, .chosen = {1, 2, 3}},
      {.kind = TrackKind_StepCycle, .use_all = false, .chosen = {2}},
      {.kind = TrackKind_StepCycle, .use_all = true, .chosen = {1, 2, 3, 4}},
      // The box is hidden for a single file, and its tick does not count.
      {.kind = TrackKind_SingleFile, .use_all = true, .chosen = {1}},
  };
  for (const Case& c : cases) {
    // Pattern 2 has notes of its own, to show that "all" stops at the chosen note's pattern.
    UseTrack(c.kind, {TestTune({0, 4, 8}, 16, 4), TestTune({0, 4}, 16, 4)});
    // The second note is current, so a choice that always fell on the first would fail. A single
    // file takes the wave in block 1 even so.
    Current().Tunes[1].CurBlock = 2;
    Current().Tunes[1].CurStep = 2;
    const TrackType before = Current();
    Form().FillUpForm();
    Form().Cycle_Modified = false;
    mixer_->SentTracks.clear();
    chooser_.UseAll = c.use_all;
    Choose(1, 2);
    // Finds the entry the choice has just made, so the test need not assume its number.
    const int32_t entry = LoadedWave_FindOrLoad(1, 2);
    ASSERT_GE(entry, 1);
    EXPECT_EQ(LastSourceNo, entry);
    const bool bar = c.kind != TrackKind_StepCycle;
    for (int32_t p = 1; p <= 2; ++p) {
      const TuneType& tune = Current().Tunes[p];
      const TuneType& old = before.Tunes[p];
      const int32_t count = bar ? tune.BlockCount : tune.StepCount;
      for (int32_t i = 1; i <= count; ++i) {
        const NoteType& note = bar ? tune.Blocks[i] : tune.Steps[i];
        const NoteType& was = bar ? old.Blocks[i] : old.Steps[i];
        const bool chosen =
            p == 1 && std::find(c.chosen.begin(), c.chosen.end(), i) != c.chosen.end();
        // Notes not chosen are held to their old source and stamp. With bar cycle and use_all
        // false, only note 1.2 gets the entry and a stamp one higher; 1.1, 1.3 and all of pattern
        // 2 stay as they were.
        EXPECT_EQ(note.SourceNo, chosen ? entry : was.SourceNo)
            << int{c.kind} << " " << c.use_all << " note " << p << "." << i;
        EXPECT_EQ(note.ChangeStamp, was.ChangeStamp + (chosen ? 1 : 0))
            << int{c.kind} << " " << c.use_all << " note " << p << "." << i;
      }
    }
    // One send for the track, even when several notes took the wave.
    EXPECT_EQ(mixer_->SentTracks, (std::vector<int32_t>{1}));
    EXPECT_TRUE(Form().Cycle_Modified);
    EXPECT_EQ(busy_.Depth, 0);
  }
}

TEST_F(NoteChooseSourceTest, TheSameWaveForAllStillRaisesEveryStamp) {
  Form().FillUpForm();
  chooser_.UseAll = true;
  Choose(1, 1);
  // Taken after the first choice, so the second changes no source number; the stamps must still go
  // up by exactly one.
  const TrackType once = Current();
  Choose(1, 1);
  const TuneType& tune = Current().Tunes[1];
  for (int32_t i = 1; i <= tune.BlockCount; ++i) {
    EXPECT_EQ(tune.Blocks[i].SourceNo, once.Tunes[1].Blocks[i].SourceNo);
    EXPECT_EQ(tune.Blocks[i].ChangeStamp, once.Tunes[1].Blocks[i].ChangeStamp + 1);
  }
}

TEST_F(NoteChooseSourceTest, ARecordingLeavesTheLastSource) {
  Form().FillUpForm();
  LastSourceNo = 7;
  Choose(MyRecordingsGroupNo, 1);
  // The entry is read from the block because LastSourceNo does not follow a recording.
  const int32_t entry = Current().Tunes[1].Blocks[1].SourceNo;
  ASSERT_GE(entry, 1);
  EXPECT_EQ(Song.LoadedWaves[entry].GroupNo, MyRecordingsGroupNo);
  EXPECT_EQ(LastSourceNo, 7);
}

TEST_F(NoteChooseSourceTest, AnItemWhoseFileIsGoneGivesTheDefaultWaveQuietly) {
  Form().FillUpForm();
  Choose(1, 1);
  // The block first gets a real wave, so the 0 expected later is a change and not its starting
  // value.
  ASSERT_EQ(Current().Tunes[1].Blocks[1].SourceNo, 1);
  // C.wav has not been loaded in this test and stays listed in group 2, so choosing it must go to
  // the missing file.
  std::filesystem::remove(dir_.File("C.wav"));
  const int32_t stamp = Current().Tunes[1].Blocks[1].ChangeStamp;
  Choose(2, 1);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].SourceNo, 0);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].ChangeStamp, stamp + 1);
  // The first choice had set this to entry 1; the failed load takes it back to 0 along with the
  // block.
  EXPECT_EQ(LastSourceNo, 0);
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(NoteChooseSourceTest, ChoosingAThenBThenAgainASounds) {
  Form().FillUpForm();
  Choose(1, 1);
  Choose(1, 2);
  // The clean-up freed A's samples; choosing it again reads it again.
  ASSERT_EQ(Song.LoadedWaves[1].Wave.Length, 0);
  Choose(1, 1);
  const NoteType& block = Current().Tunes[1].Blocks[1];
  // A keeps entry 1: the clean-up empties an entry but leaves its number, and choosing the item
  // again refills it instead of adding another.
  EXPECT_EQ(block.SourceNo, 1);
  EXPECT_EQ(SamplesOf(block.Wave.Read().Left), (std::vector<Sample>{100, 200, 300}));
}

TEST_F(NoteChooseSourceTest, AfterTheEditorsCancelTheOldWaveSounds) {
  Form().FillUpForm();
  Choose(1, 1);
  // The arrangement window keeps the track when it opens the editor ...
  const TrackType saved = Current();
  Choose(1, 2);
  ASSERT_EQ(Song.LoadedWaves[1].Wave.Length, 0);
  // ... and puts it back after Cancel, sending it again.
  Current() = saved;
  // The track holds only the entry's number, while the samples live in the song's list. Putting
  // the track back therefore leaves entry 1 empty, and this call has to read A again before it
  // renders.
  LocalMixer_Use().SourceWavChanged(Song.CurTrack, true);
  EXPECT_EQ(SamplesOf(Current().Tunes[1].Blocks[1].Wave.Read().Left),
            (std::vector<Sample>{100, 200, 300}));
  // The block's samples alone are not enough: the track's own wave must be rendered as well.
  EXPECT_GT(Current().Wave.Length, 0);
}

}  // namespace
