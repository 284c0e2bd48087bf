// Merging a song file into the open song through the file operations.
#include <gtest/gtest.h>

#include <cstdlib>

#include "composer/files/open_save_class.h"
#include "composer/files/song_block.h"
#include "platform/files.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/composer/files/song_file_fixture.h"
#include "tests/composer/files/song_test_util.h"

using namespace platform;
using namespace songloom;

namespace {

// Merges song files into the global Song with LoadMerge_Song and checks that tracks, recordings
// and cached waves are appended with their references renumbered. A merged number moves up by the
// length of the list it points into, as that list was before the merge. The tests copy Song first,
// merge a saved file or one made by WriteSong, and compare the old part with the copy and the new
// part with shifted numbers. Refused merges must leave the old contents in place.
class MergeTest : public SongFileTest {
 protected:
  std::string WriteSong(const std::string& name, const SongType& song) {
    const std::string path = dir.File(name);
    // The bytes are made without Save_Song, so the global Song is not touched and a source number
    // beyond the cache can get into the file.
    WriteTextFile(path, SongFileBytes(song, true));
    return path;
  }
};

// The played sources of a track, in order, as the file holds them.
std::vector<int32_t> SourcesOf(const TrackType& track) {
  std::vector<int32_t> sources;
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    const TuneType& tune = track.Tunes[p];
    // A step cycle plays its steps and the other kinds play their blocks. The list that is not
    // played holds the reader's defaults and is left out.
    if (track.Kind == TrackKind_StepCycle) {
      for (int32_t s = 1; s <= tune.StepCount; ++s) sources.push_back(tune.Steps[s].SourceNo);
    } else {
      for (int32_t b = 1; b <= tune.BlockCount; ++b) sources.push_back(tune.Blocks[b].SourceNo);
    }
  }
  return sources;
}

TEST_F(MergeTest, MergingTheOpenSongsOwnFileDoublesItsLists) {
  const std::string path = dir.File("song.QvCmp");
  Song.Tracks[2].Tunes[1].Blocks[1].SourceNo = 1;  // both cached waves in use
  ASSERT_TRUE(OpenSaveClass(progress).Save_Song(path));
  // Loaded again before the copy is taken, so that the open song and the file to be merged start
  // out with the same contents.
  ASSERT_TRUE(OpenSaveClass(progress).Load_Song(path));
  const SongType before = Song;
  const int32_t tracks = before.TrackCount;
  const int32_t items = before.MyRecordings.ItemCount;
  const int32_t waves = before.LoadedWaveCount;
  ASSERT_GE(tracks, 3);
  ASSERT_EQ(items, 1);
  ASSERT_EQ(waves, 2);

  ASSERT_TRUE(OpenSaveClass(progress).LoadMerge_Song(path));
  EXPECT_TRUE(messages.Messages.empty());
  ASSERT_EQ(Song.TrackCount, 2 * tracks);
  ASSERT_EQ(Song.MyRecordings.ItemCount, 2 * items);
  ASSERT_EQ(Song.LoadedWaveCount, 2 * waves);
  for (int32_t t = 1; t <= tracks; ++t) {
    // The old tracks must be equal in full. The merged ones cannot be, as they get fresh stamps
    // and shifted sources, so they are compared by name and by source list.
    EXPECT_TRUE(Song.Tracks[t] == before.Tracks[t]) << t;
    const TrackType& merged = Song.Tracks[tracks + t];
    EXPECT_EQ(merged.Name, before.Tracks[t].Name);
    EXPECT_GE(merged.ChangeStamp, 1);
    std::vector<int32_t> shifted = SourcesOf(before.Tracks[t]);
    // 0 means no source and stays 0. With two waves already open, source 1 becomes 3 and source 2
    // becomes 4.
    for (int32_t& s : shifted) s = s == 0 ? 0 : s + waves;
    EXPECT_EQ(SourcesOf(merged), shifted) << t;
  }
  EXPECT_EQ(Song.MyRecordings.Items[2].FileName, before.MyRecordings.Items[1].FileName);
  for (int32_t n = 1; n <= waves; ++n) {
    const LoadedWaveType& copy = Song.LoadedWaves[waves + n];
    const LoadedWaveType& first = before.LoadedWaves[n];
    EXPECT_EQ(copy.Wave, first.Wave);
    EXPECT_EQ(copy.GroupNo, first.GroupNo);
    // Just the entries of the song's own recordings move: with one recording open, item 1 becomes
    // item 2. An entry that points into a collection group keeps its item, since the merge does
    // not change the collection.
    EXPECT_EQ(copy.ItemNo,
              first.GroupNo == MyRecordingsGroupNo ? first.ItemNo + items : first.ItemNo);
  }
  // The open song's own settings stay.
  EXPECT_EQ(Song.Title, before.Title);
  EXPECT_EQ(Song.Tempo, before.Tempo);
  EXPECT_EQ(Song.Duration, before.Duration);
  EXPECT_EQ(Song.EffectSets, before.EffectSets);
  EXPECT_EQ(progress.Calls.back(), "hide");
}

TEST_F(MergeTest, ReferencesIntoTheMergedListsAreRenumbered) {
  // The open song: 4 tracks, 2 recordings, 5 cached waves.
  Song.Tracks.RedimPreserve(4);
  Song.Tracks[4] = Song.Tracks[2];
  // The open lists get the lengths 4, 2 and 5, so a number shifted by the wrong list's length
  // cannot come out right by chance.
  Song.TrackCount = 4;
  Song.MyRecordings.Items.RedimPreserve(2);
  Song.MyRecordings.ItemCount = 2;
  Song.LoadedWaves.RedimPreserve(5);
  for (int32_t n = 3; n <= 5; ++n) Song.LoadedWaves[n] = Song.LoadedWaves[1];
  Song.LoadedWaveCount = 5;

  // The merged song: 2 tracks, 1 recording, 3 cached waves.
  SongType other = MakeRichSong();
  other.Title = "Other";
  other.Tempo = 90;
  other.Tracks.RedimPreserve(2);
  other.TrackCount = 2;
  other.LoadedWaves.RedimPreserve(3);
  other.LoadedWaves[3] = other.LoadedWaves[1];
  // Entry 3 points into collection group 2, item 5, and has to come through the merge with both
  // numbers unchanged.
  other.LoadedWaves[3].GroupNo = 2;
  other.LoadedWaves[3].ItemNo = 5;
  other.LoadedWaveCount = 3;
  TuneType& bars = other.Tracks[2].Tunes[1];
  bars.EffectSetNo = 3;
  bars.Blocks.Redim(4);
  bars.BlockCount = 4;
  // The four blocks cover a valid source, no source, one above the file's three waves and a
  // negative one.
  bars.Blocks[1].SourceNo = 2;
  bars.Blocks[2].SourceNo = 0;
  bars.Blocks[3].SourceNo = 4;  // beyond the merged file's cache
  bars.Blocks[4].SourceNo = -1;
  const SongType before = Song;

  ASSERT_TRUE(OpenSaveClass(progress).LoadMerge_Song(WriteSong("other.QvCmp", other)));
  ASSERT_EQ(Song.TrackCount, 6);
  ASSERT_EQ(Song.MyRecordings.ItemCount, 3);
  ASSERT_EQ(Song.LoadedWaveCount, 8);
  // Source 2 moves up by the five open waves to 7. Source 0 stays, and 4 and -1 become 0: shifted
  // like the first, they would be 9, beyond the eight waves, and 4, somebody else's wave.
  EXPECT_EQ(SourcesOf(Song.Tracks[6]), (std::vector<int32_t>{7, 0, 0, 0}));
  // Effect set numbers are not shifted, because the merge does not append the file's effect sets.
  EXPECT_EQ(Song.Tracks[6].Tunes[1].EffectSetNo, 3);
  EXPECT_EQ(Song.LoadedWaves[7].GroupNo, MyRecordingsGroupNo);
  // Entry 7 is the file's entry 2, and its item 1 moves up by the two open recordings to 3. Entry
  // 8 is the file's entry 3, the one with the collection reference.
  EXPECT_EQ(Song.LoadedWaves[7].ItemNo, 3);
  EXPECT_EQ(Song.LoadedWaves[8].GroupNo, 2);
  EXPECT_EQ(Song.LoadedWaves[8].ItemNo, 5);
  EXPECT_NE(Song.MyRecordings.Items[3].RandomId, 0);
  EXPECT_EQ(Song.Title, before.Title);
  EXPECT_EQ(Song.Tempo, before.Tempo);
  EXPECT_EQ(Song.EffectSetCount, before.EffectSetCount);
}

TEST_F(MergeTest, RefusedFilesLeaveTheOpenSongAsItWas) {
  const std::string good = SongFileBytes(MakeRichSong(), true);
  auto with_version = [&](const std::string& line) {
    std::string changed = good;
    changed.replace(changed.find("File Version=4"), 14, line);
    return changed;
  };
  SongType no_tracks = MakeRichSong();
  // Just the count is set to 0; the track array keeps its contents.
  no_tracks.TrackCount = 0;
  const std::string older =
      std::string("Failed to Load Composer File: This file is a older version") +
      "\r\nOpen this file and save it and then do merging";
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> messages;
  };
  // A file that is missing or has no version line gets the same message as an older version.
  // Opening such a file shows "Failed Loading" instead.
  const std::vector<Case> cases = {
      {.name = "version 3", .bytes = with_version("File Version=3"), .messages = {older}},
      {.name = "no version line", .bytes = with_version("Version Note=4"), .messages = {older}},
      {.name = "missing file", .bytes = "", .messages = {older}},
      {.name = "version 5",
       .bytes = with_version("File Version=5"),
       .messages = {"Failed to Load Composer File: This file is a newer version\r\nGet the latest "
                    "version software to use this file"}},
      {.name = "no tracks",
       .bytes = SongFileBytes(no_tracks, true),
       .messages = {": Failed Loading"}},
      {.name = "cut short",
       .bytes = good.substr(0, good.size() / 2),
       .messages = {"Error Loading File: Input past end of file", ": Failed Loading"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string(c.name) + ".QvCmp");
    if (!c.bytes.empty()) WriteTextFile(path, c.bytes);
    const SongType before = Song;
    messages.Messages.clear();
    EXPECT_FALSE(OpenSaveClass(progress).LoadMerge_Song(path));
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_TRUE(Song == before);
    // The progress view has to be closed after a refusal as well as after a merge that worked.
    EXPECT_EQ(progress.Calls.back(), "hide");
  }
}

// A song may hold at most 32767 tracks: a merge beyond that appends nothing at all.
TEST_F(MergeTest, TooManyTracksAppendsNothing) {
  const std::string path = WriteSong("other.QvCmp", MakeRichSong());
  // The rich song brings three tracks, and 32766 + 3 = 32769 is above the limit of 32767.
  Song.Tracks.RedimPreserve(32766);
  Song.TrackCount = 32766;
  // Kept to show that recordings and waves are not appended either, although it is the track list
  // that overflows.
  const int32_t items = Song.MyRecordings.ItemCount;
  const int32_t waves = Song.LoadedWaveCount;
  EXPECT_FALSE(OpenSaveClass(progress).LoadMerge_Song(path));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Error Opening File: Overflow"}));
  EXPECT_EQ(Song.TrackCount, 32766);
  EXPECT_EQ(Song.MyRecordings.ItemCount, items);
  EXPECT_EQ(Song.LoadedWaveCount, waves);
}

}  // namespace
