// Song files of versions 1, 2 and 3, opened through the file operations from files made by the
// test writers of those layouts.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "composer/files/collection_list.h"
#include "composer/files/open_save_class.h"
#include "composer/files/song_block.h"
#include "composer/files/wave_blocks.h"
#include "platform/files.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/composer/files/old_song_writers.h"
#include "tests/composer/files/song_file_fixture.h"
#include "tests/composer/files/song_test_util.h"
#include "wave_core/wave_file.h"

using namespace platform;
using namespace wavecore;
using namespace songloom;

namespace {

// A mono 16-bit wave whose samples start from `first`, with a run of silence in the middle.
WaveType TestWave(int32_t length, Sample first) {
  WaveType wave;
  wave.Channels = 1;
  wave.SampleRate = 22050;
  wave.Length = length;
  wave.Left.Redim(length);
  for (int32_t i = 1; i <= length; ++i) {
    // For length 300 the samples 101 to 149 are 0 and the others are first + i. Different values
    // of first make waves that can be told apart by their samples, and the run of zeros gives the
    // silence-compacted form something to shorten.
    wave.Left[i] = static_cast<Sample>(i > length / 3 && i < length / 2 ? 0 : first + i);
  }
  return wave;
}

CollectionType OneGroup(std::vector<CollectionItemType> items) {
  CollectionType collection;
  collection.Groups.Redim(1);
  collection.GroupCount = 1;
  collection.Groups[1].GroupName = "Kit";
  collection.Groups[1].Items.Redim(static_cast<int64_t>(items.size()));
  collection.Groups[1].ItemCount = static_cast<int32_t>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The vector counts from 0 and the group's items from 1.
    collection.Groups[1].Items[static_cast<int64_t>(i) + 1] = items[i];
  }
  return collection;
}

class OldSongTest : public SongFileTest {
 protected:
  // Writes the file and opens it; the messages shown on the way are kept.
  Outcome Open(const std::string& name, const std::string& bytes) {
    // The name matters beyond the path: embedded waves that are written out get the song's file
    // name as a prefix.
    const std::string path = dir.File(name);
    WriteTextFile(path, bytes);
    const Outcome opened = OpenSaveClass(progress).Load_Song(path);
    return opened;
  }
};

// A version-1 song: a single file, a bar cycle and a track of a kind version 1 has no pattern
// data for. Sources are written from the references table by SourceNo.
SongType SongOfVersion1() {
  SongType song;
  song.TrackCount = 3;
  song.Duration = 10.0f;
  song.TicksPerCycle = 96;
  song.Tempo = 100;
  // 1/32 s is exact as a float, so the results can be compared without a tolerance: 96 ticks make
  // 3 s, and 10 s make 320 ticks.
  song.TickTime = 0.03125f;
  song.SelStartTick = 5;
  song.SelEndTick = 50;
  song.ShowInfoOnOpen = 1;
  song.Title = "Old";
  song.Lyrics = "la";
  song.Tracks.Redim(3);
  for (int32_t t = 1; t <= 3; ++t) {
    TrackType& track = song.Tracks[t];
    track.Active = 1;
    // Tracks 1, 2 and 3 get the kinds 0, 1 and 2, the order of the three tracks named above.
    track.Kind = static_cast<uint8_t>(t - 1);
    track.TuneCount = 5;  // version 1 does not use it
    track.Volume = 90;
    track.TrimHeight = 70;
    track.Side = -10;
    track.Name = "Track " + std::to_string(t);
    // The writer puts out each track with its first pattern, so track 3 needs one as well,
    // although none of its pattern data is stored.
    track.Tunes.Redim(1);
  }
  song.Tracks[1].Tunes[1].Blocks.Redim(1);
  song.Tracks[1].Tunes[1].Blocks[1] = {
      .SourceNo = 3, .Pitch = 2, .Volume = 90, .Side = 5, .TrimHeight = 70};
  song.Tracks[1].PlayPos.Redim(2);
  song.Tracks[1].PlayPosCount = 2;
  song.Tracks[1].PlayPos[1] = {.PosTicks = 0, .Volume = 100, .Side = 10};
  song.Tracks[1].PlayPos[2] = {.PosTicks = 96, .Volume = 80, .Side = -5};

  TuneType& bars = song.Tracks[2].Tunes[1];
  // Assigning the whole pattern replaces its Blocks too, so this has to come before the blocks are
  // dimensioned and filled.
  bars = {.BlockCount = 2,
          .TicksPerCycle = 48,
          .Repeats = 2,
          .Volume = 80,
          .Side = 3,
          .TrimHeight = 60};
  bars.Blocks.Redim(2);
  bars.Blocks[1] = {.SourceNo = 1, .StartTick = 0, .Pitch = -1, .Volume = 100, .TrimHeight = 80};
  bars.Blocks[2] = {.SourceNo = 2, .StartTick = 24, .Pitch = 0, .Volume = 50, .TrimHeight = 40};
  return song;
}

// The test writers are the only oracle for the old layouts: one small song of each, value by
// value as the layout tables list them.
TEST(OldSongWriters, FollowTheLayoutTables) {
  SongType song;
  song.TrackCount = 2;
  song.Duration = 1.5f;
  song.TicksPerCycle = 96;
  song.Tempo = 110;
  song.TickTime = 0.25f;
  song.CycleTime = 24.0f;
  song.StepsPerCycle = 8;
  song.SelStartTick = 3;
  song.SelEndTick = 4;
  song.ShowInfoOnOpen = 1;
  song.Tracks.Redim(2);
  TrackType& single = song.Tracks[1];
  single = {.Kind = TrackKind_SingleFile,
            .Active = 1,
            .Volume = 90,
            .Side = -2,
            .TrimHeight = 70,
            .TuneCount = 1,
            .PlayPosCount = 1};
  single.Tunes.Redim(1);
  // Repeats 3 and TicksPerCycle 48 show a difference between the layouts: version 1 leaves them
  // out for a single file, version 2 writes them ahead of the source.
  single.Tunes[1].Repeats = 3;
  single.Tunes[1].TicksPerCycle = 48;
  single.Tunes[1].Blocks.Redim(1);
  single.Tunes[1].Blocks[1] = {
      .SourceNo = 7, .Pitch = 2, .Volume = 80, .Side = 5, .TrimHeight = 60, .EffectSetNo = 1};
  single.PlayPos.Redim(1);
  single.PlayPos[1] = {.PosTicks = 10, .Volume = 100, .Side = 1};
  TrackType& bars = song.Tracks[2];
  bars = {.Kind = TrackKind_BarCycle,
          .Active = 0,
          .Volume = 50,
          .Side = 0,
          .TrimHeight = 40,
          .TuneCount = 1};
  bars.Tunes.Redim(1);
  // Mute is set here although neither layout has it. A writer that put it out would make its list
  // one value too long.
  bars.Tunes[1] = {.BlockCount = 1,
                   .TicksPerCycle = 96,
                   .StartTicks = 12,
                   .Repeats = 2,
                   .Volume = 75,
                   .Side = 4,
                   .TrimHeight = 65,
                   .EffectSetNo = 1,
                   .Mute = 1};
  bars.Tunes[1].Blocks.Redim(1);
  bars.Tunes[1].Blocks[1] = {.SourceNo = 8,
                             .StartTick = 20,
                             .Pitch = -3,
                             .Volume = 95,
                             .Side = -6,
                             .TrimHeight = 85,
                             .EffectSetNo = 2};
  // The source number serves as the group and 30 as the item, which makes their order visible.
  // Version 1 writes a single file's item first (30, 7) but a block's group first (8, 30); version
  // 2 writes the group first in both.
  const RefOf ref_of = [](const NoteType& n) { return SourceRef{.Group = n.SourceNo, .Item = 30}; };
  const int32_t empty = 1;  // an empty packed string: its count, then its length 0
  // Floats are stored in the list as their bit pattern, so they are compared exactly and not after
  // a conversion to whole numbers.
  auto f = [](float v) { return std::bit_cast<int32_t>(v); };

  const std::vector<int32_t> v1_head = {2, f(1.5f), 96, 110, f(0.25f), 3, 4, 1};
  std::vector<int32_t> v1 = v1_head;
  // The five texts of the song, left empty, give two values each.
  for (int i = 0; i < 5; ++i) v1.insert(v1.end(), {empty, 0});
  // Single file: Active, PlayPosCount, Side, Kind, (unused), Volume, TrimHeight, Name; item,
  // group, Pitch, Side, Volume, TrimHeight, (unused); the play position.
  v1.insert(v1.end(), {1, 1, -2, 0, 1, 90, 70, empty, 0, 30, 7, 2, 5, 80, 60, kUnusedValue});
  v1.insert(v1.end(), {10, 1, 100});
  // Bar cycle: BlockCount, Repeats, TicksPerCycle, Side, Volume, TrimHeight; per block group,
  // item, Pitch, Side, Volume, TrimHeight, StartTick, (unused).
  v1.insert(v1.end(), {0, 0, 0, 1, 1, 50, 40, empty, 0, 1, 2, 96, 4, 75, 65});
  // The eighth value of a version 1 block is a filler. Version 2 has the block's effect set, 2, in
  // the same place.
  v1.insert(v1.end(), {8, 30, -3, -6, 95, 85, 20, kUnusedValue});
  const LongLst v1_list = SongBlockV1(song, ref_of);
  // Element 0 of the list is not part of the layout table, so the comparison starts with element
  // 1.
  EXPECT_EQ(std::vector<int32_t>(v1_list.begin() + 1, v1_list.end()), v1);

  // Version 2 has the cycle time, 24.0, where version 1 has the tick time, 0.25. StepsPerCycle, 8,
  // and the number of effect sets, 0, follow before the selection.
  std::vector<int32_t> v2 = {2, f(1.5f), 96, 110, f(24.0f), 8, 0, 3, 4, 1};
  for (int i = 0; i < 5; ++i) v2.insert(v2.end(), {empty, 0});
  // Single file: the eight track values; Repeats, TicksPerCycle; group, item, Pitch, Side,
  // Volume, TrimHeight, EffectSetNo; the play position.
  v2.insert(v2.end(), {1, 1, -2, 0, 1, 90, 70, empty, 0, 3, 48, 7, 30, 2, 5, 80, 60, 1});
  v2.insert(v2.end(), {10, 1, 100});
  // Bar cycle: BlockCount, Repeats, TicksPerCycle, Side, Volume, TrimHeight, EffectSetNo,
  // DelayTicks (no Mute); per block group, item, Pitch, Side, Volume, TrimHeight, StartTick,
  // EffectSetNo.
  v2.insert(v2.end(), {0, 0, 0, 1, 1, 50, 40, empty, 0, 1, 2, 96, 4, 75, 65, 1, 12});
  v2.insert(v2.end(), {8, 30, -3, -6, 95, 85, 20, 2});
  const LongLst v2_list = SongBlockV2(song, ref_of);
  EXPECT_EQ(std::vector<int32_t>(v2_list.begin() + 1, v2_list.end()), v2);
}

TEST_F(OldSongTest, Version1DefaultsAndConversions) {
  // Each source number names the recording of the same number; group -1 stands for the song's own
  // recordings.
  const std::map<int32_t, SourceRef> refs = {
      {1, {.Group = -1, .Item = 1}}, {2, {.Group = -1, .Item = 2}}, {3, {.Group = -1, .Item = 3}}};
  // The first wave is stored silence-compacted and the third names a folder of its own, so the
  // same checks below cover both forms of storage and a stored folder that is of no use.
  const std::vector<OldWaveEntry> embedded = {
      {.Colour = 11, .FileName = "a.wav", .Wave = TestWave(300, 100), .Compact = true},
      {.Colour = 12, .FileName = "b.wav", .Wave = TestWave(200, 200)},
      {.Colour = 13, .FileName = "c.wav", .Folder = "/gone", .Wave = TestWave(100, 300)},
  };
  const SongType written = SongOfVersion1();
  ASSERT_TRUE(Open("old.QvCmp", OldSongFile(1, CollectionToLongLst({}), OldWaveListBlock(embedded),
                                            SongBlockV1(written, [&](const NoteType& n) {
                                              // at() throws for a number without an entry, so a
                                              // slip in the test song cannot be written as some
                                              // default reference.
                                              return refs.at(n.SourceNo);
                                            }))));
  EXPECT_TRUE(messages.Messages.empty());

  // The number of steps is not in a version 1 file, so the reader assumes 16.
  EXPECT_EQ(Song.StepsPerCycle, 16);
  // Worked out from the stored tick time: 96 ticks of 0.03125 s are 3 s, and the song's 10 s
  // divided by the same tick time are 320 ticks.
  EXPECT_EQ(Song.CycleTime, 3.0f);
  EXPECT_EQ(Song.TickTime, 0.03125f);
  EXPECT_EQ(Song.TotalTicks, 320);
  EXPECT_EQ(Song.TotalCycles, 3);  // 320 / 96 = 3.3
  EXPECT_EQ(Song.EffectSetCount, 0);
  EXPECT_EQ(Song.EffectSets.Upper(), 0);
  EXPECT_EQ(Song.SelEndTick, 50);
  EXPECT_EQ(Song.Lyrics, "la");

  // Embedded waves: cache entries 1 to 3 as stored, the items written out beside the song.
  ASSERT_EQ(Song.MyRecordings.ItemCount, 3);
  for (int32_t i = 1; i <= 3; ++i) {
    const CollectionItemType& item = Song.MyRecordings.Items[i];
    const LoadedWaveType& entry = Song.LoadedWaves[i];
    const OldWaveEntry& stored = embedded[static_cast<std::size_t>(i) - 1];
    // The prefix comes from the song file, "old.QvCmp", so "a.wav" is written as "old_a.wav". The
    // cache entry keeps the stored name without a prefix.
    EXPECT_EQ(item.FileName, "old_" + stored.FileName);
    EXPECT_EQ(item.Folder, dir.Path());
    // The item gets one fixed colour. The stored colours 11, 12 and 13 go to the cache entries
    // instead.
    EXPECT_EQ(item.Colour, 0xFF0000);
    EXPECT_EQ(item.Missing, 0);
    EXPECT_EQ(item.Length, stored.Wave.Length);
    EXPECT_EQ(entry.FileName, stored.FileName);
    EXPECT_EQ(entry.Colour, stored.Colour);
    // The first three entries belong to no group. The links to the recordings are on the entries
    // that the references add behind them.
    EXPECT_EQ(entry.GroupNo, 0);
    EXPECT_EQ(entry.FileDate, "");
    EXPECT_EQ(entry.Wave.Left, stored.Wave.Left);
    // Reading the wave back from disk proves that the item leads to a complete file and not just
    // to a name.
    EXPECT_EQ(Wave_ReadFile(CollectionItem_Path(item), 0).Left, stored.Wave.Left);
  }

  // Sources: each reference adds an entry of its recording, in the order of the references.
  ASSERT_EQ(Song.LoadedWaveCount, 6);
  const TrackType& single = Song.Tracks[1];
  ASSERT_EQ(single.TuneCount, 1);
  const TuneType& one = single.Tunes[1];
  EXPECT_EQ(one.BlockCount, 1);
  // Track 1 is read first, so its source gets the first new entry, 4, although it names recording
  // 3. The two blocks of track 2 follow with 5 and 6.
  EXPECT_EQ(one.Blocks[1].SourceNo, 4);
  EXPECT_EQ(Song.LoadedWaves[4].GroupNo, MyRecordingsGroupNo);
  EXPECT_EQ(Song.LoadedWaves[4].ItemNo, 3);
  EXPECT_EQ(Song.LoadedWaves[4].Wave.Left, embedded[2].Wave.Left);
  EXPECT_EQ((std::vector<int32_t>{one.Blocks[1].Pitch, one.Blocks[1].Side, one.Blocks[1].Volume,
                                  one.Blocks[1].TrimHeight, one.Blocks[1].StartTick,
                                  one.Blocks[1].EffectSetNo}),
            (std::vector<int32_t>{2, 5, 90, 70, 0, 0}));
  // The version 1 layout has no place for these values on a single file, so they are defaults: one
  // repeat, the song's 96 ticks per cycle, Side 0, Volume 100 and TrimHeight 80.
  EXPECT_EQ(
      (std::vector<int32_t>{one.Repeats, one.TicksPerCycle, one.Side, one.Volume, one.TrimHeight}),
      (std::vector<int32_t>{1, 96, 0, 100, 80}));
  EXPECT_EQ(single.PlayPos[2], (PlayPosType{.PosTicks = 96, .Volume = 80, .Side = -5}));

  const TuneType& bars = Song.Tracks[2].Tunes[1];
  // The file says 5 here. The reader goes by the one pattern that each track has in version 1.
  EXPECT_EQ(Song.Tracks[2].TuneCount, 1);
  ASSERT_EQ(bars.BlockCount, 2);
  EXPECT_EQ(bars.Blocks[1].SourceNo, 5);
  EXPECT_EQ(bars.Blocks[2].SourceNo, 6);
  EXPECT_EQ(bars.Blocks[2].StartTick, 24);
  EXPECT_EQ(bars.Blocks[2].TrimHeight, 40);
  EXPECT_EQ(bars.Blocks[2].EffectSetNo, 0);  // the unused eighth value is not taken
  // The last two, EffectSetNo and StartTicks, are not in the version 1 layout and stay 0.
  EXPECT_EQ((std::vector<int32_t>{bars.Repeats, bars.TicksPerCycle, bars.Side, bars.Volume,
                                  bars.TrimHeight, bars.EffectSetNo, bars.StartTicks}),
            (std::vector<int32_t>{2, 48, 3, 80, 60, 0, 0}));

  EXPECT_EQ(Song.Tracks[3].TuneCount, 1);
  for (int32_t t = 1; t <= 3; ++t) {
    const TrackType& track = Song.Tracks[t];
    const TuneType& tune = track.Tunes[1];
    // Steps are made for the three kinds alike, including track 3, for which the file has no
    // pattern data at all.
    EXPECT_EQ(tune.StepCount, 16) << t;
    EXPECT_EQ(tune.StepsPerCycle, 16) << t;
    for (int32_t s = 1; s <= tune.StepCount; ++s) {
      EXPECT_EQ(tune.Steps[s].Volume, 100);
      EXPECT_EQ(tune.Steps[s].TrimHeight, 80);
      EXPECT_EQ(tune.Steps[s].SourceNo, 0);
    }
    // Entry 0 stands before the stored play positions, which count from 1, and is filled by the
    // reader even when a track has none.
    EXPECT_EQ(track.PlayPos[0], (PlayPosType{.PosTicks = 0, .Volume = 100, .Side = 0})) << t;
    EXPECT_EQ(track.Name, "Track " + std::to_string(t));
  }
}

// Embedded waves go into the song's own folder: a stored name is one file there, an existing
// file of other content is never replaced, and opening the song again writes nothing new.
TEST_F(OldSongTest, EmbeddedWavesAreWrittenBesideTheSongWithoutReplacingAnything) {
  std::filesystem::create_directory(dir.File("waves"));
  WaveType kept = TestWave(50, 9);
  // 50 samples against the 80 of the embedded wave of the same name, so replacing the file would
  // show in its contents.
  ASSERT_TRUE(Wave_WriteFile(kept, dir.File("waves/kept.wav")));
  // Takes the name that the fourth wave would get first, and with text that is no wave, so it
  // cannot pass for the embedded one.
  WriteTextFile(dir.File("Beat.Mix_snare.wav"), "someone else's file");
  // Four situations in turn: the stored folder is gone, the stored folder already holds a file of
  // that name, and the stored name carries a path, once with backslashes and once with slashes.
  const std::vector<OldWaveEntry> embedded = {
      {.FileName = "kick.wav", .Folder = dir.File("gone"), .Wave = TestWave(80, 1)},
      {.FileName = "kept.wav", .Folder = dir.File("waves"), .Wave = TestWave(80, 2)},
      {.FileName = "..\\..\\evil.wav", .Folder = " ", .Wave = TestWave(80, 3)},
      {.FileName = "../sub/snare.wav", .Wave = TestWave(80, 4)},
  };
  SongType song = SongOfVersion1();
  // The sources name recording 9 of four. The song still opens, which lets this test look at the
  // items alone.
  const std::string bytes = OldSongFile(
      1, CollectionToLongLst({}), OldWaveListBlock(embedded),
      SongBlockV1(song, [](const NoteType&) { return SourceRef{.Group = -1, .Item = 9}; }));

  struct Expected {
    std::string folder;
    std::string name;
  };
  // The prefix is the song's name without its last extension, so the dot in "Beat.Mix" stays. Of a
  // stored path just the last part is used, for either kind of slash. Since "Beat.Mix_snare.wav"
  // is taken, the fourth wave gets "_2". The second item refers to the file already in its folder.
  const std::vector<Expected> expected = {
      {.folder = dir.Path(), .name = "Beat.Mix_kick.wav"},
      {.folder = dir.File("waves"), .name = "kept.wav"},
      {.folder = dir.Path(), .name = "Beat.Mix_evil.wav"},
      {.folder = dir.Path(), .name = "Beat.Mix_snare_2.wav"},
  };
  auto files_in_dir = [&] {
    return std::distance(std::filesystem::directory_iterator(dir.Path()), {});
  };
  // The second round opens the same bytes with the waves already on disk. It has to recognise its
  // own files: a search for unused names would give "_3" for the snare and raise the number of
  // files above 6.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_TRUE(Open("Beat.Mix.QvCmp", bytes));
    ASSERT_EQ(Song.MyRecordings.ItemCount, 4);
    for (int32_t i = 1; i <= 4; ++i) {
      const CollectionItemType& item = Song.MyRecordings.Items[i];
      const Expected& want = expected[static_cast<std::size_t>(i) - 1];
      EXPECT_EQ(item.Folder, want.folder) << i;
      EXPECT_EQ(item.FileName, want.name) << i;
      EXPECT_EQ(item.Missing, 0) << i;
    }
    EXPECT_EQ(Wave_ReadFile(dir.File("Beat.Mix_snare_2.wav"), 0).Left, embedded[3].Wave.Left);
    // The item uses this file, but its samples stay those written at the start and not the
    // embedded ones.
    EXPECT_EQ(Wave_ReadFile(dir.File("waves/kept.wav"), 0).Left, kept.Left);
    EXPECT_EQ(ReadTextFile(dir.File("Beat.Mix_snare.wav")), "someone else's file");
    // The song, "waves", the other file and the three written waves.
    EXPECT_EQ(files_in_dir(), 6);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("../evil.wav")));
  EXPECT_TRUE(messages.Messages.empty());
}

// A stored name that the file system refuses ends the search for a free name at once: the item
// is missing, and one message names the path.
TEST_F(OldSongTest, AnEmbeddedNameTheFileSystemRefusesLeavesTheItemMissing) {
  // With its ending the name has 304 characters, above the 255 bytes that common Linux file
  // systems allow for one file name.
  const std::string long_name = std::string(300, 'k') + ".wav";
  const std::vector<OldWaveEntry> embedded = {
      {.FileName = long_name, .Folder = dir.File("gone"), .Wave = TestWave(80, 1)},
      {.FileName = "fine.wav", .Folder = dir.File("gone"), .Wave = TestWave(80, 2)},
  };
  SongType song = SongOfVersion1();
  ASSERT_TRUE(Open("Old.QvCmp", OldSongFile(1, CollectionToLongLst({}), OldWaveListBlock(embedded),
                                            SongBlockV1(song, [](const NoteType&) {
                                              // Recording 9 does not exist here either, so the
                                              // references add nothing to what is checked.
                                              return SourceRef{.Group = -1, .Item = 9};
                                            }))));
  ASSERT_EQ(Song.MyRecordings.ItemCount, 2);
  const CollectionItemType& refused = Song.MyRecordings.Items[1];
  // The item still gets the name that was tried, so the song shows which file it lacks.
  EXPECT_EQ(refused.FileName, "Old_" + long_name);
  EXPECT_NE(refused.Missing, 0);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Wav file Write error: Bad file name or "
                                                      "number\r\n" +
                                                      dir.File("Old_" + long_name)}));
  // A refused file does not end the work: the next embedded wave is written as usual.
  EXPECT_EQ(Song.MyRecordings.Items[2].FileName, "Old_fine.wav");
  EXPECT_EQ(Song.MyRecordings.Items[2].Missing, 0);
}

class Version2Test : public OldSongTest {
 protected:
  void SetUp() override {
    // Has to run first: it fills the globals and sets up the Trash. The song built below is a
    // member of the fixture and not the open song.
    OldSongTest::SetUp();
    for (const auto& [name, first] :
         {std::pair{"Drum1.Wav", 10}, {"Snare.wav", 20}, {"Mine.wav", 30}}) {
      // The three files start from different sample values, so the samples show which file a cache
      // entry was read from.
      WaveType wave = TestWave(120, static_cast<Sample>(first));
      Wave_WriteFile(wave, dir.File(name));
    }
    song = MakeRichSong();
    song.StepsPerCycle = 8;
    TuneType& steps = song.Tracks[1].Tunes[1];
    steps.Steps[1].SourceNo = 1;
    TuneType& bars = song.Tracks[2].Tunes[1];
    bars.Mute = 1;  // not in the file
    bars.Blocks.Redim(2);
    bars.BlockCount = 2;
    // This source, 3, stands for Snare.wav and the next block's, 1, for Drum1.Wav, which track 1
    // uses already. Files that are referenced once and twice are therefore both in the song.
    bars.Blocks[1] = {.SourceNo = 3, .StartTick = 5, .Volume = 70, .EffectSetNo = 1};
    bars.Blocks[2] = {.SourceNo = 1, .StartTick = 9, .Volume = 60};
    song.Tracks[3].Tunes.RedimPreserve(3);
    song.Tracks[3].TuneCount = 3;  // read as 1
  }

  // Collection group 1: Drum1.Wav, a file that has gone, Snare.wav.
  CollectionType FileCollection() const {
    // The second item is never written to disk, which gives the song a reference to a missing
    // file.
    return OneGroup({{.FileName = "Drum1.Wav", .Folder = dir.Path()},
                     {.FileName = "Gone.wav", .Folder = dir.Path()},
                     {.FileName = "Snare.wav", .Folder = dir.Path()}});
  }

  std::string FileBytes() const {
    // Source 0 is written as a reference to Gone.wav, so a reference whose file is missing has to
    // read back as 0. The other three numbers lead to files that exist.
    const std::map<int32_t, SourceRef> refs = {{0, {.Group = 1, .Item = 2}},
                                               {1, {.Group = 1, .Item = 1}},
                                               {2, {.Group = -1, .Item = 1}},
                                               {3, {.Group = 1, .Item = 3}}};
    // 40 samples against the 120 of Mine.wav on disk, so the embedded wave and the file can be
    // told apart.
    const std::vector<OldWaveEntry> embedded = {
        {.Colour = 5, .FileName = "Mine.wav", .Folder = dir.Path(), .Wave = TestWave(40, 1)}};
    return OldSongFile(2, CollectionToLongLst(FileCollection()), OldWaveListBlock(embedded),
                       SongBlockV2(song, [&](const NoteType& n) { return refs.at(n.SourceNo); }));
  }

  SongType song;
};

TEST_F(Version2Test, ReadsTheCurrentLayoutWithReferencesAndDefaults) {
  ASSERT_TRUE(Open("two.QvCmp", FileBytes()));
  EXPECT_TRUE(messages.Messages.empty());

  // The recording of block 2 keeps its place; the two collection files referenced become
  // items 2 and 3 in the order of the references; the recording's own reference comes last.
  ASSERT_EQ(Song.MyRecordings.ItemCount, 3);
  EXPECT_EQ(Song.MyRecordings.Items[1].FileName, "Mine.wav");
  EXPECT_EQ(Song.MyRecordings.Items[2].FileName, "Drum1.Wav");
  EXPECT_EQ(Song.MyRecordings.Items[3].FileName, "Snare.wav");
  EXPECT_EQ(Song.MyRecordings.Items[3].Folder, dir.Path());
  EXPECT_EQ(Song.MyRecordings.Items[3].Colour, 0xFF0000);
  // One embedded entry and one for each different file that could be read. The bar cycle's second
  // use of Drum1.Wav adds nothing and shares entry 2 with the step cycle.
  ASSERT_EQ(Song.LoadedWaveCount, 4);
  struct Entry {
    int32_t group;
    int32_t item;
    std::string file;
  };
  const Entry entries[] = {{.group = 0, .item = 0, .file = "Mine.wav"},
                           {.group = -1, .item = 2, .file = "Drum1.Wav"},
                           {.group = -1, .item = 3, .file = "Snare.wav"},
                           {.group = -1, .item = 1, .file = "Mine.wav"}};
  for (int32_t n = 1; n <= 4; ++n) {
    const Entry& want = entries[n - 1];
    EXPECT_EQ(Song.LoadedWaves[n].GroupNo, want.group) << n;
    EXPECT_EQ(Song.LoadedWaves[n].ItemNo, want.item) << n;
    EXPECT_EQ(Song.LoadedWaves[n].FileName, want.file) << n;
  }
  EXPECT_EQ(Song.LoadedWaves[3].Wave.Left, Wave_ReadFile(dir.File("Snare.wav"), 0).Left);

  // Everything else as written: sources renumbered, Mute 0, the single file's one pattern.
  SongType expected = song;
  // Goes from the number used in the written song to the cache entry it should have after reading.
  // Drum1.Wav, source 1, is entry 2, the recording, source 2, is entry 4, and Snare.wav stays 3.
  const std::map<int32_t, int32_t> source_no = {{0, 0}, {1, 2}, {2, 4}, {3, 3}};
  for (int32_t t = 1; t <= expected.TrackCount; ++t) {
    for (int32_t p = 1; p <= expected.Tracks[t].TuneCount; ++p) {
      TuneType& tune = expected.Tracks[t].Tunes[p];
      tune.Mute = 0;
      for (int32_t b = 1; b <= tune.BlockCount; ++b) {
        tune.Blocks[b].SourceNo = source_no.at(tune.Blocks[b].SourceNo);
      }
      for (int32_t s = 1; s <= tune.StepCount; ++s) {
        tune.Steps[s].SourceNo = source_no.at(tune.Steps[s].SourceNo);
      }
    }
  }
  // Track 3 of the expected song still has three patterns. The lists agree all the same, because a
  // single file track is written as its first pattern only.
  EXPECT_EQ(ValuesOf(SongToLongLst(Song)), ValuesOf(SongToLongLst(expected)));
  EXPECT_EQ(Song.Tracks[2].Tunes[1].Blocks[1].SourceNo, 3);
  EXPECT_EQ(Song.Tracks[3].TuneCount, 1);
  EXPECT_EQ(Song.Tracks[2].Tunes[1].Mute, 0);
  // Version 2 stores the cycle time, so the tick time is derived from it, the reverse of version
  // 1.
  EXPECT_EQ(Song.TickTime, song.CycleTime / static_cast<float>(song.TicksPerCycle));
  EXPECT_EQ(Song.EffectSets[1], song.EffectSets[1]);

  // Defaults of the kind a pattern is not.
  const TuneType& bars = Song.Tracks[2].Tunes[1];
  // A bar cycle has no steps in the file. The number made is the song's own StepsPerCycle, 8, and
  // not the 16 assumed for version 1.
  ASSERT_EQ(bars.StepCount, 8);
  for (int32_t s = 1; s <= 8; ++s) {
    EXPECT_EQ(bars.Steps[s].Volume, 100);
    EXPECT_EQ(bars.Steps[s].TrimHeight, 80);
  }
  const TuneType& steps = Song.Tracks[1].Tunes[1];
  // The step cycle, in turn, gets the same five default blocks as in the current layout, with no
  // source set.
  ASSERT_EQ(steps.BlockCount, 5);
  const int32_t ticks[] = {0, 25, 78, 90, 115};
  for (int32_t b = 1; b <= 5; ++b) {
    EXPECT_EQ(steps.Blocks[b].StartTick, ticks[b - 1]);
    EXPECT_EQ(steps.Blocks[b].SourceNo, 0);
    EXPECT_EQ(steps.Blocks[b].Volume, 100);
    EXPECT_EQ(steps.Blocks[b].TrimHeight, 80);
  }
}

TEST_F(OldSongTest, Version3ReadsAsVersion4WithoutMute) {
  SongType with_mute = MakeRichSong();
  // Set on two tracks before writing, so that the 0 expected later shows that the value was not
  // carried by the file.
  with_mute.Tracks[1].Tunes[1].Mute = 1;
  with_mute.Tracks[2].Tunes[1].Mute = 1;
  CollectionType recordings;
  // Version 3 keeps the song's recordings in the first block as a collection with a single group,
  // not as references into an outside collection.
  recordings.Groups.Redim(1);
  recordings.GroupCount = 1;
  recordings.Groups[1] = with_mute.MyRecordings;
  ASSERT_TRUE(Open("three.QvCmp",
                   OldSongFile(3, CollectionToLongLst(recordings),
                               LoadedWavesToLongLst(with_mute, true), SongBlockV3(with_mute))));
  EXPECT_TRUE(messages.Messages.empty());
  SongType expected = with_mute;
  expected.Tracks[1].Tunes[1].Mute = 0;
  expected.Tracks[2].Tunes[1].Mute = 0;
  EXPECT_EQ(ValuesOf(SongToLongLst(Song)), ValuesOf(SongToLongLst(expected)));
  ASSERT_EQ(Song.LoadedWaveCount, 2);
  EXPECT_EQ(Song.LoadedWaves[2].Wave.Left, expected.LoadedWaves[2].Wave.Left);
  EXPECT_EQ(Song.MyRecordings.Items[1].FileName, "Mine.wav");
  EXPECT_EQ(Song.TempoTickTime, Song.TickTime);
}

// The scrambler counts refusals for the whole process: this case has its own test.
TEST_F(Version2Test, ABlockThatDoesNotUnscrambleIsRefused) {
  std::string bytes = FileBytes();
  bytes[bytes.size() - 10] ^= 0x5A;  // the song block's last value, before the end marker
  const SongType before = Song;
  EXPECT_FALSE(Open("scrambled.QvCmp", bytes));
  // The assert on the count comes first because the next line indexes the list.
  ASSERT_EQ(messages.Messages.size(), 2u);
  EXPECT_EQ(messages.Messages[0].Title, "Error Loading File");
  EXPECT_TRUE(Song == before);
}

TEST_F(Version2Test, DamagedFilesLeaveTheOpenSongAsItWas) {
  const std::string good = FileBytes();
  const std::string marker = "Data=";
  // This is the start of the marker and not its end, so the case below adds the marker's length to
  // get past it.
  const std::size_t data = good.find(marker);
  // Builds a file with one change. The table is wrong on purpose: source 0 gives group 0, source 2
  // gives item 4 of a group of three, and source 3 gives group 2 of a collection of one. Source 1
  // is the one valid reference.
  auto v2_with = [&](auto change) {
    // The change is made on a copy, so the cases do not build on each other.
    SongType changed = song;
    change(changed);
    const std::map<int32_t, SourceRef> refs = {{0, {.Group = 0, .Item = 1}},
                                               {1, {.Group = 1, .Item = 1}},
                                               {2, {.Group = 1, .Item = 4}},
                                               {3, {.Group = 2, .Item = 1}}};
    return OldSongFile(
        2, CollectionToLongLst(FileCollection()), OldWaveListBlock({}),
        SongBlockV2(changed, [&](const NoteType& n) { return refs.at(n.SourceNo); }));
  };
  auto first_track_source = [](int32_t source_no) {
    // source_no is captured by value, because the returned function is called after this helper
    // has ended.
    return [=](SongType& s) {
      // Track 1 is read first, and giving its steps one and the same source makes the wanted bad
      // reference the first that the reader meets.
      for (int32_t i = 1; i <= s.Tracks[1].Tunes[1].StepCount; ++i) {
        s.Tracks[1].Tunes[1].Steps[i].SourceNo = source_no;
      }
    };
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  // The "ticks per cycle 0" file also holds bad references. That it reports "Division by zero"
  // shows that the timing is worked out before the references are followed.
  const std::vector<Case> cases = {
      {.name = "no data marker",
       .bytes = good.substr(0, data) + "Dat" + good.substr(data + marker.size()),
       .message = "Error Loading File: Filed to find Data"},
      {.name = "cut short",
       .bytes = good.substr(0, good.size() - 40),
       .message = "Error Loading File: Input past end of file"},
      {.name = "ticks per cycle 0",
       .bytes = v2_with([](SongType& s) { s.TicksPerCycle = 0; }),
       .message = "Error Loading File: Division by zero"},
      {.name = "group 0",
       .bytes = v2_with(first_track_source(0)),
       .message = "Error Loading File: Subscript out of range"},
      {.name = "item beyond the group",
       .bytes = v2_with(first_track_source(2)),
       .message = "Error Loading File: Subscript out of range"},
      {.name = "group beyond the collection",
       .bytes = v2_with(first_track_source(3)),
       .message = "Error Loading File: Subscript out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SongType before = Song;
    messages.Messages.clear();
    EXPECT_FALSE(Open(std::string(c.name) + ".QvCmp", c.bytes));
    // Two messages in a fixed order: the cause with its title, then the general one without a
    // title.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{c.message, ": Failed Loading"}));
    EXPECT_TRUE(Song == before);
    // The progress view must not stay open after a failed load, however far the reading had come.
    EXPECT_EQ(progress.Calls.back(), "hide");
  }
}

}  // namespace
