// The song's source-wave cache: finding, loading, reloading and dropping waves.
#include <gtest/gtest.h>

#include <filesystem>

#include "composer/engine/copy_buffers.h"
#include "composer/engine/loaded_wave.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_file.h"

using namespace wavecore;
using namespace songloom;

namespace {

namespace fs = std::filesystem;

// The cache functions work on the global song and collection, so both are reset before each test
// and no entry carries over. The files lie in a temporary folder of the test's own, and the sink
// collects the messages that loading gives out.
class LoadedWaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Song = SongType{};
    Collection = CollectionType{};
    Collection.GroupCount = 1;
    Collection.Groups.Redim(1);
  }

  // Adds an item to collection group 1 with a wave file of the given samples.
  int32_t AddItem(const std::string& name, const std::vector<Sample>& samples, int32_t colour = 0) {
    // With no samples no file is written. The item is still listed, which is how tests get an item
    // whose file is missing or is written later as something else.
    if (!samples.empty()) WriteWave(name, samples);
    CollectionGroupType& group = Collection.Groups[1];
    group.ItemCount += 1;
    // The list must grow before the new item is stored, and growing keeps the items added earlier.
    // The new count is also the item's number, which is returned.
    group.Items.RedimPreserve(group.ItemCount);
    group.Items[group.ItemCount] = {.FileName = name, .Folder = dir_.Path(), .Colour = colour};
    return group.ItemCount;
  }

  // Returns nothing because a fatal assertion may stand only in a void function. If writing fails,
  // just this helper ends early; its caller goes on and the test is marked as failed.
  void WriteWave(const std::string& name, const std::vector<Sample>& samples) {
    WaveType wave = MakeWave(samples);
    ASSERT_TRUE(Wave_WriteFile(wave, dir_.File(name)));
  }

  // Moves the file's modification time on, as a later save would.
  void Touch(const std::string& name, int seconds) {
    const fs::path path = dir_.File(name);
    // The new time is counted from the file's own and not from the clock. A file rewritten within
    // the same tick would otherwise keep its date and look unchanged to the cache.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
  }

  ScopedTempDir dir_;
  RecordingMessageSink messages_;
};

TEST_F(LoadedWaveTest, TheSameItemTwiceGivesOneEntry) {
  const int32_t item = AddItem("Kick.wav", {1, 2, 3}, 0x123456);
  const int32_t first = LoadedWave_FindOrLoad(1, item);
  const int32_t second = LoadedWave_FindOrLoad(1, item);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  ASSERT_EQ(Song.LoadedWaveCount, 1);
  const LoadedWaveType& entry = Song.LoadedWaves[1];
  EXPECT_EQ(SamplesOf(entry.Wave.Left), (std::vector<Sample>{1, 2, 3}));
  EXPECT_EQ(entry.GroupNo, 1);
  EXPECT_EQ(entry.ItemNo, item);
  EXPECT_EQ(entry.FileName, "Kick.wav");
  EXPECT_EQ(entry.Folder, dir_.Path());
  EXPECT_EQ(entry.Colour, 0x123456);
  EXPECT_GE(entry.ChangeStamp, 1);
  // A new entry's stamp starts somewhere from 1 to 2001 and has no fixed value. The tests on
  // reloading therefore save it and expect exactly one more.
  EXPECT_LE(entry.ChangeStamp, 2001);
  EXPECT_FALSE(entry.FileDate.empty());
}

TEST_F(LoadedWaveTest, ACaseDifferentPathFindsTheSameEntry) {
  const int32_t item = AddItem("Kick.wav", {1, 2, 3});
  ASSERT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  // A song written elsewhere may spell the cached path in other letters.
  Song.LoadedWaves[1].FileName = "KICK.WAV";
  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  EXPECT_EQ(Song.LoadedWaveCount, 1);
}

TEST_F(LoadedWaveTest, AChangedFileIsReadAgainIntoTheSameEntry) {
  const int32_t item = AddItem("Kick.wav", {1, 2, 3}, 5);
  // A second entry stands behind the first, so a reload that appended or moved entries would
  // change the count or the numbers.
  AddItem("Snare.wav", {9});
  ASSERT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  ASSERT_EQ(LoadedWave_FindOrLoad(1, 2), 2);
  const int32_t stamp = Song.LoadedWaves[1].ChangeStamp;
  const std::string date = Song.LoadedWaves[1].FileDate;

  WriteWave("Kick.wav", {4, 5});
  // The file's date is what tells the cache of the change, so it is moved on clearly after the
  // rewrite.
  Touch("Kick.wav", 10);
  // The item's colour changes too, because a reload must take it over from the collection along
  // with the samples.
  Collection.Groups[1].Items[item].Colour = 6;
  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  EXPECT_EQ(Song.LoadedWaveCount, 2);
  const LoadedWaveType& entry = Song.LoadedWaves[1];
  EXPECT_EQ(SamplesOf(entry.Wave.Left), (std::vector<Sample>{4, 5}));
  EXPECT_EQ(entry.ChangeStamp, stamp + 1);
  EXPECT_EQ(entry.Colour, 6);
  EXPECT_NE(entry.FileDate, date);
}

TEST_F(LoadedWaveTest, AVanishedFileKeepsTheEntryWhileItHoldsSamples) {
  const int32_t item = AddItem("Kick.wav", {1, 2, 3});
  ASSERT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  // A full copy and not a reference, so that the comparison covers every field and sees any change
  // made by the next call.
  const LoadedWaveType before = Song.LoadedWaves[1];
  fs::remove(dir_.File("Kick.wav"));

  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  EXPECT_EQ(Song.LoadedWaves[1], before);

  // Once the clean-up has freed its samples, the entry no longer stands for the wave.
  LoadedWave_DeleteUnused(false);
  // With neither samples nor a file there is nothing to play, so the answer is 0. The entry keeps
  // its place all the same, since removing it would shift the numbers of those behind it.
  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 0);
  EXPECT_EQ(Song.LoadedWaveCount, 1);
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(LoadedWaveTest, AnEntryWhoseSamplesWereFreedIsReadAgain) {
  // A, then B, then A again: the clean-up between frees A's samples while its file stays.
  const int32_t item = AddItem("Kick.wav", {1, 2, 3});
  ASSERT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  const int32_t stamp = Song.LoadedWaves[1].ChangeStamp;
  const std::string date = Song.LoadedWaves[1].FileDate;
  // No track uses the wave, so this frees its samples. The entry keeps its number, its stamp and
  // the date of its file.
  LoadedWave_DeleteUnused(false);
  ASSERT_EQ(Song.LoadedWaves[1].Wave.Length, 0);

  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  EXPECT_EQ(Song.LoadedWaveCount, 1);
  EXPECT_EQ(SamplesOf(Song.LoadedWaves[1].Wave.Left), (std::vector<Sample>{1, 2, 3}));
  // The stamp moves on although the file and its date are the same: it counts readings of the
  // samples, not changes on disk.
  EXPECT_EQ(Song.LoadedWaves[1].ChangeStamp, stamp + 1);
  EXPECT_EQ(Song.LoadedWaves[1].FileDate, date);
  // Holding its samples again, the entry is given as it is.
  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  EXPECT_EQ(Song.LoadedWaves[1].ChangeStamp, stamp + 1);
}

TEST_F(LoadedWaveTest, AFreedEntryWhoseFileCannotBeReadStaysWithoutSamples) {
  const int32_t item = AddItem("Kick.wav", {1, 2, 3});
  ASSERT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  LoadedWave_DeleteUnused(false);
  const LoadedWaveType before = Song.LoadedWaves[1];
  // Here the file exists but cannot be read, which gives the entry's number and not the 0 of a
  // vanished file. The failed attempt leaves the stamp and date as they were.
  WriteTextFile(dir_.File("Kick.wav"), "not a wave");
  // As a new entry of an unreadable file: its position, no samples.
  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  EXPECT_EQ(Song.LoadedWaves[1], before);
}

TEST_F(LoadedWaveTest, AChangedFileThatCannotBeReadKeepsTheEntry) {
  const int32_t item = AddItem("Kick.wav", {1, 2, 3});
  ASSERT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  const LoadedWaveType before = Song.LoadedWaves[1];
  WriteTextFile(dir_.File("Kick.wav"), "not a wave");
  // Without a later date the cache could give its entry back without trying the file, and the
  // failing read would not be tested.
  Touch("Kick.wav", 10);
  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  // A failed reload must not cost the samples already held. The stamp and the old date stay as
  // well.
  EXPECT_EQ(Song.LoadedWaves[1], before);
}

TEST_F(LoadedWaveTest, NoItemOrNoFileGivesZeroAndLeavesTheCache) {
  // The cases run from a listed item without a file to an item number past the list, a group past
  // the list, group 0 and a recordings group without items. None of them may leave a half-made
  // entry behind.
  const int32_t missing = AddItem("Gone.wav", {});
  EXPECT_EQ(LoadedWave_FindOrLoad(1, missing), 0);
  EXPECT_EQ(LoadedWave_FindOrLoad(1, 99), 0);
  EXPECT_EQ(LoadedWave_FindOrLoad(2, 1), 0);
  EXPECT_EQ(LoadedWave_FindOrLoad(0, 1), 0);
  EXPECT_EQ(LoadedWave_FindOrLoad(MyRecordingsGroupNo, 1), 0);
  EXPECT_EQ(Song.LoadedWaveCount, 0);
}

TEST_F(LoadedWaveTest, AnUnreadableNewFileGivesAnEntryWithoutSamples) {
  const int32_t item = AddItem("Junk.wav", {});
  WriteTextFile(dir_.File("Junk.wav"), "not a wave");
  // The file can be found, so an entry is made and numbered even though no samples come out of it.
  // This differs from a missing file, which gives 0 and no entry.
  EXPECT_EQ(LoadedWave_FindOrLoad(1, item), 1);
  EXPECT_EQ(Song.LoadedWaves[1].Wave.Length, 0);
  EXPECT_FALSE(messages_.Messages.empty());  // the WAVE reader's own message
}

TEST_F(LoadedWaveTest, RecordingsAreGroupMinusOneOfTheGivenSong) {
  WriteWave("Take1.wav", {7, 7});
  // A local song, passed as the third argument, supplies the recordings and also receives the
  // entry. The global song must stay empty, as the last check shows.
  SongType song;
  song.MyRecordings.ItemCount = 1;
  song.MyRecordings.Items.Redim(1);
  song.MyRecordings.Items[1] = {.FileName = "Take1.wav", .Folder = dir_.Path()};
  EXPECT_EQ(LoadedWave_FindOrLoad(MyRecordingsGroupNo, 1, song), 1);
  EXPECT_EQ(song.LoadedWaves[1].GroupNo, MyRecordingsGroupNo);
  EXPECT_EQ(Song.LoadedWaveCount, 0);
}

// A cache of `count` waves whose entry i holds the one sample i.
void FillCache(int32_t count) {
  Song.LoadedWaveCount = count;
  Song.LoadedWaves.Redim(count);
  for (int32_t i = 1; i <= count; ++i) {
    Song.LoadedWaves[i].Wave = MakeWave({static_cast<Sample>(i)});
    // The item number repeats the entry's first position. After a renumbering it still tells which
    // wave stands where, and a wave length of 0 instead of 1 tells that its samples were freed.
    Song.LoadedWaves[i].ItemNo = i;
  }
}

// Builds a tune with one block and one step for each source number given. Either list may be
// empty, which leaves its count at 0.
TuneType TuneWith(std::vector<int32_t> block_sources, std::vector<int32_t> step_sources) {
  TuneType tune;
  tune.BlockCount = static_cast<int32_t>(block_sources.size());
  tune.Blocks.Redim(tune.BlockCount);
  for (int32_t i = 1; i <= tune.BlockCount; ++i) tune.Blocks[i].SourceNo = block_sources[i - 1];
  tune.StepCount = static_cast<int32_t>(step_sources.size());
  tune.Steps.Redim(tune.StepCount);
  for (int32_t i = 1; i <= tune.StepCount; ++i) {
    tune.Steps[i].SourceNo = step_sources[i - 1];
    // Every step starts switched on, so its source counts as played. A test that needs a silent
    // step turns it off afterwards.
    tune.Steps[i].On() = 1;
  }
  return tune;
}

void AddTrack(uint8_t kind, std::vector<TuneType> tunes) {
  Song.TrackCount += 1;
  Song.Tracks.RedimPreserve(Song.TrackCount);
  // The reference is taken after the list has grown, because growing may move the tracks and leave
  // an earlier reference pointing at old memory.
  TrackType& track = Song.Tracks[Song.TrackCount];
  track.Kind = kind;
  track.TuneCount = static_cast<int32_t>(tunes.size());
  track.Tunes.Redim(track.TuneCount);
  for (int32_t i = 1; i <= track.TuneCount; ++i) track.Tunes[i] = tunes[i - 1];
}

class DeleteUnusedTest : public ::testing::Test {
 protected:
  // Spreads the six waves over their possible users: the song names 2 and 4, the copied pattern 5
  // and the copied cycle 6. Waves 1 and 3 have no user, so each test can tell from the wave number
  // which user was counted.
  void SetUp() override {
    Song = SongType{};
    FillCache(6);
    // Uses 2 (block) and 4 (step): a step cycle's blocks still count as users.
    AddTrack(TrackKind_BarCycle, {TuneWith({2}, {4})});
    CopiedPattern = TuneWith({5}, {});
    CopiedPatternKind = TrackKind_BarCycle;
    CopiedPatternReady = true;
    CopiedCycle = NumberedArray<TuneType>(1);
    CopiedCycle[1] = TuneWith({}, {6, 6});
    CopiedCycleCount = 1;
    CopiedCycleKind = TrackKind_StepCycle;
    CopiedCycleReady = true;
  }
};

TEST_F(DeleteUnusedTest, WithoutNormalisingEmptiesOnlyUnusedWaves) {
  LoadedWave_DeleteUnused(false);
  ASSERT_EQ(Song.LoadedWaveCount, 6);
  // Waves 1 and 3 lose their samples, but all six entries stay in place. This is why the source
  // numbers in the song need no change in this mode.
  const std::vector<int32_t> lengths{0, 1, 0, 1, 1, 1};
  for (int32_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(Song.LoadedWaves[i].Wave.Length, lengths[i - 1]) << i;
    EXPECT_EQ(Song.LoadedWaves[i].ItemNo, i);
  }
  EXPECT_EQ(Song.Tracks[1].Tunes[1].Blocks[1].SourceNo, 2);
}

TEST_F(DeleteUnusedTest, AnUnreadyBufferDoesNotCount) {
  // Wave 5 is named by the copied pattern alone. Once that buffer is not ready, its old contents
  // no longer protect the wave.
  CopiedPatternReady = false;
  LoadedWave_DeleteUnused(false);
  EXPECT_EQ(Song.LoadedWaves[5].Wave.Length, 0);
}

TEST_F(DeleteUnusedTest, NormalisingRemovesUnusedEntriesAndRenumbers) {
  // A second track that shares wave 4, and names wave 1 only in a step that is off and wave 6
  // only in a step cycle's block.
  TuneType steps = TuneWith({6}, {4, 1});
  steps.Steps[2].On() = 0;
  AddTrack(TrackKind_StepCycle, {steps});

  // The song's kept references are to waves 2, 4 and 1, which become entries 2, 3 and 1. Wave 3
  // has no user, wave 5 is in the copied pattern only, and wave 6 loses its block in the song, so
  // these three go.
  LoadedWave_DeleteUnused(true);
  ASSERT_EQ(Song.LoadedWaveCount, 3);
  EXPECT_EQ(Song.LoadedWaves.Upper(), 3);
  EXPECT_EQ(Song.LoadedWaves[1].ItemNo, 1);
  EXPECT_EQ(Song.LoadedWaves[2].ItemNo, 2);
  EXPECT_EQ(Song.LoadedWaves[3].ItemNo, 4);
  const TuneType& bars = Song.Tracks[1].Tunes[1];
  EXPECT_EQ(bars.Blocks[1].SourceNo, 2);
  EXPECT_EQ(bars.Steps[1].SourceNo, 0);  // a bar cycle's steps are cleared
  const TuneType& kept_steps = Song.Tracks[2].Tunes[1];
  EXPECT_EQ(kept_steps.Blocks[1].SourceNo, 0);  // a step cycle's blocks are cleared
  EXPECT_EQ(kept_steps.Steps[1].SourceNo, 3);
  EXPECT_EQ(kept_steps.Steps[2].SourceNo, 1) << "a step that is off keeps its source";
  EXPECT_EQ(kept_steps.Steps[2].On(), 0);
  // The buffers lose their sources rather than point at moved entries.
  EXPECT_EQ(CopiedPattern.Blocks[1].SourceNo, 0);
  EXPECT_EQ(CopiedCycle[1].Steps[1].SourceNo, 0);
}

TEST_F(DeleteUnusedTest, NormalisingCutsASingleFileTrackToOneBlock) {
  // Removes the bar-cycle track of the set-up, whose waves 2 and 4 would otherwise stay in the
  // cache.
  Song.TrackCount = 0;
  Song.Tracks.Redim(0);
  AddTrack(TrackKind_SingleFile, {TuneWith({3, 5}, {6}), TuneWith({1}, {})});
  CopiedPatternReady = false;
  CopiedCycleReady = false;
  // A single file is its first tune's first block. The second tune, the second block and the
  // step's source go, and with them the users of waves 1, 5 and 6. Wave 3 is left alone in the
  // cache and becomes entry 1.
  LoadedWave_DeleteUnused(true);
  const TrackType& track = Song.Tracks[1];
  ASSERT_EQ(track.TuneCount, 1);
  ASSERT_EQ(track.Tunes[1].BlockCount, 1);
  EXPECT_EQ(track.Tunes[1].Blocks.Upper(), 1);
  EXPECT_EQ(track.Tunes[1].Blocks[1].SourceNo, 1);
  EXPECT_EQ(track.Tunes[1].Steps[1].SourceNo, 0);
  ASSERT_EQ(Song.LoadedWaveCount, 1);
  EXPECT_EQ(Song.LoadedWaves[1].ItemNo, 3);
}

TEST_F(DeleteUnusedTest, ACopiedTrackKeepsItsWavesLikeACopiedCycle) {
  CopiedTrack.Kind = TrackKind_BarCycle;
  CopiedTrack.TuneCount = 1;
  CopiedTrack.Tunes = NumberedArray<TuneType>(1);
  // Wave 3 is otherwise unused in this set-up, so if its samples survive, it is because of the
  // copied track.
  CopiedTrack.Tunes[1] = TuneWith({3}, {});
  CopiedTrackReady = true;
  LoadedWave_DeleteUnused(false);
  EXPECT_EQ(Song.LoadedWaves[3].Wave.Length, 1);
  // Normalising treats this buffer like the other two: its source is set to 0 and not renumbered.
  LoadedWave_DeleteUnused(true);
  EXPECT_EQ(CopiedTrack.Tunes[1].Blocks[1].SourceNo, 0);
}

TEST_F(DeleteUnusedTest, TheHeldBackupKeepsItsWavesAndIsRenumberedWithTheSong) {
  // Both copy buffers are switched off so that the song and the backup are the only users left to
  // count.
  CopiedPatternReady = false;
  CopiedCycleReady = false;
  BackupTrack = TrackType{};
  BackupTrack.Kind = TrackKind_BarCycle;
  BackupTrack.TuneCount = 1;
  BackupTrack.Tunes = NumberedArray<TuneType>(1);
  BackupTrack.Tunes[1] = TuneWith({3}, {});
  BackupTrackHeld = true;
  LoadedWave_DeleteUnused(false);
  EXPECT_EQ(Song.LoadedWaves[3].Wave.Length, 1) << "the put-back track still plays wave 3";
  // The song keeps 2 (its bar cycle's step is cleared), the backup 3.
  LoadedWave_DeleteUnused(true);
  ASSERT_EQ(Song.LoadedWaveCount, 2);
  EXPECT_EQ(Song.LoadedWaves[2].ItemNo, 3);
  // Waves 2 and 3 are kept as entries 1 and 2, so the backup's 3 becomes 2. Unlike a copy buffer
  // it may not lose its source, because it is put back into the song as it stands.
  EXPECT_EQ(BackupTrack.Tunes[1].Blocks[1].SourceNo, 2);
  BackupTrackHeld = false;
  LoadedWave_DeleteUnused(false);
  EXPECT_EQ(Song.LoadedWaves[2].Wave.Length, 0) << "a backup no longer held counts for nothing";
}

}  // namespace
