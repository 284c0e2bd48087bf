// Effect defaults, and removing effect sets with the renumbering of their references.
#include <gtest/gtest.h>

#include "composer/engine/copy_buffers.h"
#include "composer/engine/effect_default.h"
#include "composer/engine/effect_set_delete.h"
#include "composer/engine/song.h"

using namespace songloom;

namespace {

TEST(EffectSetType, ANewSetHoldsOnlyTheSpareElementOfEachList) {
  // The lists count from 1 and element 0 is a spare, so an upper bound of 0 means an empty list,
  // in step with a count of 0.
  const EffectSetType set;
  EXPECT_EQ(set.VolPans.Upper(), 0);
  EXPECT_EQ(set.Equalizers.Upper(), 0);
  EXPECT_EQ(set.Echos.Upper(), 0);
  EXPECT_EQ(set.Wows.Upper(), 0);
  EXPECT_EQ(set.Reverses.Upper(), 0);
  EXPECT_EQ(set.VolPanCount + set.EqualizerCount + set.EchoCount + set.WowCount + set.ReverseCount,
            0);
}

TEST(EffectDefault, FillsTheDataAndLeavesTheHeadAndGraph) {
  EchoEffectType echo;
  // These two get values other than their defaults beforehand. Otherwise the checks at the end
  // could not tell a field left alone from one that was reset.
  echo.Active = 1;
  echo.OrderNo = 3;
  Effect_DefaultEcho(echo);
  ASSERT_EQ(echo.EntryCount, 1);
  EXPECT_EQ(echo.Entries[1], (EchoEntryType{.FirstDelay = 0.1f,
                                            .NextDelay = 0.05f,
                                            .Nos = 8,
                                            .VolPercent = 80,
                                            .VaryPercent = 10,
                                            .HiFiVolPercent = 90}));
  EXPECT_EQ(echo.Active, 1);
  EXPECT_EQ(echo.OrderNo, 3);

  EqualizerEffectType equalizer;
  Effect_DefaultEqualizer(equalizer);
  EXPECT_EQ(equalizer.BandCount, 8);
  // Nine values stand for eight bands because the first one fills the spare element 0. Band 1 is
  // the 21.
  EXPECT_EQ(equalizer.Levels, (NumberedArray<int32_t>{0, 21, 14, 7, 0, 0, 7, 14, 21}));

  VolPanEffectType volpan;
  volpan.Folded = 1;
  Effect_DefaultVolPan(volpan);
  ASSERT_EQ(volpan.ColumnCount, 4);
  EXPECT_EQ(volpan.Columns[1], (VolPanColumnType{.Position = 1, .Volume = -20, .Pan = 0}));
  EXPECT_EQ(volpan.Columns[4], (VolPanColumnType{.Position = 100, .Volume = -40, .Pan = 0}));
  EXPECT_EQ(volpan.Folded, 1);

  WowEffectType wow;
  wow.Graph[7] = 55;
  Effect_DefaultWow(wow);
  EXPECT_EQ(wow.UsePercent, 80);
  EXPECT_EQ(wow.FreqStyle, 6);
  EXPECT_EQ(wow.AmpStyle, 1);
  EXPECT_EQ(wow.Freq[WowEffectType::MinFreq], 10);
  EXPECT_EQ(wow.Freq[WowEffectType::MaxFreq], 5000);
  EXPECT_EQ(wow.Graph[7], 55);
}

// One track of the given kind with one pattern of two blocks and two steps.
TrackType OneTuneTrack(uint8_t kind) {
  TrackType track;
  track.Kind = kind;
  track.TuneCount = 1;
  track.Tunes.Redim(1);
  TuneType& tune = track.Tunes[1];
  // A list and its count are separate fields. The count must be set along with the size, or code
  // that loops up to the count would miss the elements.
  tune.BlockCount = 2;
  tune.Blocks.Redim(2);
  tune.StepCount = 2;
  tune.Steps.Redim(2);
  return track;
}

// Builds a fresh global song with sets 1 to count and one bar-cycle track that refers to none of
// them yet. Each test then adds just the references it needs, so every set it does not name is
// unused.
void SongWithSets(int32_t count) {
  Song = SongType{};
  Song.EffectSetCount = count;
  Song.EffectSets.Redim(count);
  // The loop starts at 0 so that the spare element is named too. A removal that shifted the sets
  // one place too far would then overwrite "set 0" and be noticed.
  for (int32_t s = 0; s <= count; ++s) Song.EffectSets[s].SetName = "set " + std::to_string(s);
  Song.TrackCount = 1;
  Song.Tracks.Redim(1);
  Song.Tracks[1] = OneTuneTrack(TrackKind_BarCycle);
}

TEST(EffectSetDeleteOneUnused, RemovesOneUnusedSetPerCall) {
  SongWithSets(3);
  TuneType& tune = Song.Tracks[1].Tunes[1];
  tune.Blocks[2].EffectSetNo = 2;
  // The copy is taken after the reference is set. The buffer thus holds its own 2, which has to be
  // renumbered separately from the one in the song.
  CopiedPattern = tune;

  // Sets 1 and 3 are unused and the lower one goes first. Set 2 moves to 1 and set 3 to 2, and the
  // references to 2 become 1 in the song and in the copied pattern.
  EffectSet_DeleteOneUnused();
  ASSERT_EQ(Song.EffectSetCount, 2);
  EXPECT_EQ(Song.EffectSets.Upper(), 2);
  EXPECT_EQ(Song.EffectSets[0].SetName, "set 0");
  EXPECT_EQ(Song.EffectSets[1].SetName, "set 2");
  EXPECT_EQ(Song.EffectSets[2].SetName, "set 3");
  EXPECT_EQ(tune.Blocks[2].EffectSetNo, 1);
  EXPECT_EQ(CopiedPattern.Blocks[2].EffectSetNo, 1);
  EXPECT_TRUE(SongChanged);

  // What was set 3 is now number 2 and still unused, so this call takes it. It lies behind the
  // used set, so no reference moves.
  EffectSet_DeleteOneUnused();
  ASSERT_EQ(Song.EffectSetCount, 1);
  EXPECT_EQ(Song.EffectSets[1].SetName, "set 2");
  EXPECT_EQ(tune.Blocks[2].EffectSetNo, 1);

  // The one set left is in use, so a further call finds nothing to remove.
  EffectSet_DeleteOneUnused();
  EXPECT_EQ(Song.EffectSetCount, 1);
}

TEST(EffectSetDeleteOneUnused, TheHeldBackupCountsAsAUserAndIsRenumbered) {
  SongWithSets(3);
  BackupTrack = OneTuneTrack(TrackKind_BarCycle);
  // The backup uses sets 2 and 3 and the song uses 3, which leaves set 1 as the one to go. All
  // three references then move down by one.
  BackupTrack.Tunes[1].Blocks[1].EffectSetNo = 2;
  BackupTrack.Tunes[1].Blocks[2].EffectSetNo = 3;
  BackupTrackHeld = true;
  Song.Tracks[1].Tunes[1].EffectSetNo = 3;
  EffectSet_DeleteOneUnused();
  ASSERT_EQ(Song.EffectSetCount, 2);
  EXPECT_EQ(Song.EffectSets[1].SetName, "set 2") << "set 2 is used by the backup alone";
  EXPECT_EQ(BackupTrack.Tunes[1].Blocks[1].EffectSetNo, 1);
  EXPECT_EQ(BackupTrack.Tunes[1].Blocks[2].EffectSetNo, 2);
  EXPECT_EQ(Song.Tracks[1].Tunes[1].EffectSetNo, 2);
  // Without the hold, the backup's reference to set 1 no longer protects it. The set is removed,
  // and the backup keeps its old number 1, where a renumbering would have cleared it to 0.
  BackupTrackHeld = false;
  EffectSet_DeleteOneUnused();
  EXPECT_EQ(Song.EffectSetCount, 1);
  EXPECT_EQ(BackupTrack.Tunes[1].Blocks[1].EffectSetNo, 1) << "no longer renumbered";
}

TEST(EffectSetDeleteOneUnused, ReferencesTheKindDoesNotUseAreClearedAndDoNotCount) {
  struct Case {
    const char* name;
    uint8_t kind;
    bool block2_kept;
    bool step_kept;
  };
  // The tune itself uses set 1 in each case. A bar cycle adds set 2 through its block, so 3 is
  // removed and the block stays at 2. A step cycle adds set 3 through its step, so 2 is removed
  // and the step moves from 3 to 2. A single file adds nothing, so 2 is removed and both
  // references become 0.
  const Case cases[] = {
      {.name = "bar cycle", .kind = TrackKind_BarCycle, .block2_kept = true, .step_kept = false},
      {.name = "step cycle", .kind = TrackKind_StepCycle, .block2_kept = false, .step_kept = true},
      {.name = "single file",
       .kind = TrackKind_SingleFile,
       .block2_kept = false,
       .step_kept = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SongWithSets(3);
    Song.Tracks[1] = OneTuneTrack(c.kind);
    TuneType& tune = Song.Tracks[1].Tunes[1];
    tune.EffectSetNo = 1;
    tune.Blocks[2].EffectSetNo = 2;
    tune.Steps[1].EffectSetNo = 3;
    EffectSet_DeleteOneUnused();
    EXPECT_EQ(Song.EffectSetCount, 2);
    EXPECT_EQ(tune.EffectSetNo, 1);
    // The first unused set is removed; a kept reference to a later set moves down.
    EXPECT_EQ(tune.Blocks[2].EffectSetNo, c.block2_kept ? 2 : 0);
    EXPECT_EQ(tune.Steps[1].EffectSetNo, c.step_kept ? 2 : 0);
  }
}

TEST(EffectSetDelete, RenumbersEveryReferenceWhateverTheKind) {
  SongWithSets(3);
  Song.Tracks[1] = OneTuneTrack(TrackKind_SingleFile);
  TuneType& tune = Song.Tracks[1].Tunes[1];
  tune.EffectSetNo = 3;
  tune.Blocks[1].EffectSetNo = 2;
  tune.Blocks[2].EffectSetNo = 1;
  tune.Steps[2].EffectSetNo = 3;
  // References to the removed set 2 become 0, those to 3 become 2 and those to 1 stay. Unlike the
  // search for unused sets, a direct removal also renumbers the block and step references that a
  // single-file track does not use.
  EffectSet_Delete(2);
  EXPECT_EQ(Song.EffectSetCount, 2);
  EXPECT_EQ(Song.EffectSets[2].SetName, "set 3");
  EXPECT_EQ(tune.EffectSetNo, 2);
  EXPECT_EQ(tune.Blocks[1].EffectSetNo, 0);
  EXPECT_EQ(tune.Blocks[2].EffectSetNo, 1);
  EXPECT_EQ(tune.Steps[2].EffectSetNo, 2);
}

TEST(EffectSetInsert, UndoesTheRemovalOfASetNothingUsed) {
  // With set 1 unused, every reference moves down on removal and up again on insertion. With set 3
  // unused no reference moves, and the insertion goes one place behind the last of the two
  // remaining sets.
  for (const int32_t unused : {1, 3}) {
    SongWithSets(3);
    TuneType& tune = Song.Tracks[1].Tunes[1];
    tune.EffectSetNo = unused == 1 ? 3 : 1;
    tune.Blocks[1].EffectSetNo = 2;
    CopiedPattern = tune;
    const SongType before = Song;
    const TuneType copied = CopiedPattern;
    ASSERT_EQ(EffectSet_FirstUnused(), unused);
    // The contents are copied before the removal because the insertion needs them back; undoing
    // restores the set as well as the numbers.
    const EffectSetType removed = Song.EffectSets[unused];
    EffectSet_Delete(unused);
    // Cleared between the two calls so that the check at the end proves the insertion marks the
    // song as changed by itself.
    SongChanged = false;
    EffectSet_Insert(unused, removed);
    EXPECT_EQ(Song, before) << unused;
    EXPECT_EQ(CopiedPattern, copied) << unused;
    EXPECT_TRUE(SongChanged);
  }
  SongWithSets(2);
  const SongType before = Song;
  // With two sets, places 1 to 3 can take a new one. 0 is the spare element and 4 would leave a
  // gap, so both calls are ignored.
  for (const int32_t set_no : {0, 4}) EffectSet_Insert(set_no, EffectSetType{});
  EXPECT_EQ(Song, before);
}

TEST(EffectSetDelete, ANumberOutsideTheSetsChangesNothing) {
  // 0 is the spare element, which must not be removed, -1 lies below it and 4 is one past the last
  // set. The changed mark has to stay off as well as the song staying equal.
  for (int32_t set_no : {0, -1, 4}) {
    SongWithSets(3);
    SongChanged = false;
    const SongType before = Song;
    EffectSet_Delete(set_no);
    EXPECT_EQ(Song, before) << set_no;
    EXPECT_FALSE(SongChanged);
  }
}

}  // namespace
