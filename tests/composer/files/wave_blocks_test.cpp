// The source-wave block: samples kept or left out, reloading from items, damaged waves.
#include <gtest/gtest.h>

#include "composer/files/wave_blocks.h"
#include "platform/app_error.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/composer/files/song_test_util.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pack.h"

using namespace platform;
using namespace wavecore;
using namespace songloom;

namespace {

// Writes a song's cached waves to a LongLst and reads them back into a second song, with samples
// kept in the list or left out. SetUp points the song's recording and the shared Collection at
// files in a temporary folder, whose first sample differs from the cache. A test can thus tell
// which source a wave came from. The reading song needs MyRecordings before LongLstToLoadedWaves
// runs, since left-out samples are found through it.
class WaveBlocksTest : public testing::Test {
 protected:
  void SetUp() override {
    song = MakeRichSong();
    // The files the song's items name, with other samples than the cache holds.
    song.MyRecordings.Items[1].Folder = dir.Path();
    // Collection lives outside the fixture, so it is emptied before being filled, and nothing from
    // an earlier test stays in it.
    Collection = CollectionType{};
    Collection.Groups.Redim(1);
    Collection.GroupCount = 1;
    Collection.Groups[1].Items.Redim(1);
    Collection.Groups[1].ItemCount = 1;
    Collection.Groups[1].Items[1] = {.FileName = "Drum1.Wav", .Folder = dir.Path()};
    for (const char* name : {"Drum1.Wav", "Mine.wav"}) {
      WaveType file = song.LoadedWaves[1].Wave;
      // The cached sample 1 is 0, so 1234 can only come from the file. Both files are copies of
      // the mono first wave, Mine.wav too.
      file.Left[1] = 1234;
      Wave_WriteFile(file, dir.File(name));
    }
  }
  ScopedTempDir dir;
  SongType song;
};

TEST_F(WaveBlocksTest, SamplesKeptComeBackWithDateNa) {
  SongType read;
  read.MyRecordings = song.MyRecordings;
  LongLstToLoadedWaves(read, LoadedWavesToLongLst(song, true));
  ASSERT_EQ(read.LoadedWaveCount, 2);
  for (int32_t n = 1; n <= 2; ++n) {
    const WaveType& got = read.LoadedWaves[n].Wave;
    const WaveType& stored = song.LoadedWaves[n].Wave;
    EXPECT_EQ(got.Length, stored.Length) << n;
    EXPECT_EQ(got.Channels, stored.Channels) << n;
    EXPECT_EQ(got.SampleRate, stored.SampleRate) << n;
    EXPECT_EQ(got.Left, stored.Left) << n;
    EXPECT_EQ(got.Right, stored.Right) << n;
    EXPECT_FALSE(read.LoadedWaves[n].Wave.Compacted);
    // The stored date is not carried over when samples are kept: "na" replaces the 2026 text set
    // in MakeRichSong.
    EXPECT_EQ(read.LoadedWaves[n].FileDate, "na");
    EXPECT_EQ(read.LoadedWaves[n].ChangeStamp, 0);
  }
  EXPECT_EQ(read.LoadedWaves[2].GroupNo, MyRecordingsGroupNo);
}

TEST_F(WaveBlocksTest, SamplesLeftOutAreReadFromTheItemsFiles) {
  const LongLst list = LoadedWavesToLongLst(song, false);
  // Element 0 of the finished list holds its own upper index.
  EXPECT_EQ(list[0], list.Upper());
  SongType read;
  read.MyRecordings = song.MyRecordings;
  LongLstToLoadedWaves(read, list);
  for (int32_t n = 1; n <= 2; ++n) {
    EXPECT_EQ(read.LoadedWaves[n].Wave.Left[1], 1234) << n;
    EXPECT_EQ(read.LoadedWaves[n].Folder, dir.Path());
    EXPECT_NE(read.LoadedWaves[n].FileDate, "na");
  }
}

TEST_F(WaveBlocksTest, AnItemThatNamesNothingGivesAnEmptyWave) {
  song.LoadedWaves[2].ItemNo = 5;   // beyond the recordings
  song.LoadedWaves[1].GroupNo = 3;  // no such group
  SongType read;
  read.MyRecordings = song.MyRecordings;
  // Numbers that lead to no item are not an error for the reader: it gives a wave of length 0 and
  // goes on.
  LongLstToLoadedWaves(read, LoadedWavesToLongLst(song, false));
  EXPECT_EQ(read.LoadedWaves[1].Wave.Length, 0);
  EXPECT_EQ(read.LoadedWaves[2].Wave.Length, 0);
  EXPECT_EQ(read.LoadedWaves[2].Folder, "/c/Rec");  // stored values stay
}

TEST_F(WaveBlocksTest, CompactedWaveIsStoredUnchanged) {
  WaveType compacted = song.LoadedWaves[1].Wave;
  Wave_Compact(compacted);
  song.LoadedWaves[1].Wave = compacted;
  const LongLst list = LoadedWavesToLongLst(song, true);
  LongLst packed;
  Wave_ToLongLst(compacted, packed);
  // The packed wave follows the count, four values and three strings of the first entry.
  bool found = false;
  // The search slides along the list, so the test need not know how many values the strings before
  // the wave take up. The bound keeps the compared stretch inside the list.
  for (int64_t at = 1; at + packed.Upper() <= list.Upper() && !found; ++at) {
    found = std::equal(packed.begin(), packed.end(), list.begin() + at);
  }
  EXPECT_TRUE(found);
}

TEST_F(WaveBlocksTest, DamagedPackedWaveIsRefused) {
  // Only the count is lowered; the second wave stays in the array but is not written.
  song.LoadedWaveCount = 1;
  LongLst list = LoadedWavesToLongLst(song, true);
  // Make the stored wave promise more kept samples than it carries.
  for (int64_t at = 1; at < list.Upper(); ++at) {
    // Bits, channels, rate and length of ToneWave(1, 700) in a row mark where the wave begins.
    if (list[at] == 16 && list[at + 1] == 1 && list[at + 2] == 22050 && list[at + 3] == 700) {
      list[at + 5] = 9999;
      break;
    }
  }
  SongType read;
  try {
    LongLstToLoadedWaves(read, list);
    // Reached only when nothing was thrown. The try block is used because EXPECT_THROW checks the
    // type but not the Description.
    ADD_FAILURE();
  } catch (const AppError& error) {
    EXPECT_EQ(error.Description, "Invalid file format");
  }
  EXPECT_THROW(LongLstToLoadedWaves(read, LongLst{1, 3}), AppError);
}

}  // namespace
