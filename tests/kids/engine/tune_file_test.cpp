// Tune files, their cache files, old INI tunes and star tunes.
#include "kids/engine/tune_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kids/engine/block_items.h"
#include "kids/engine/ini_tunes.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wave_records.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/kids_test_env.h"
#include "tests/kids/engine/test_blocks.h"

using namespace totloom;

namespace {

// Copies tests/fixtures/kids/<name> into the folder.
void CopyFixture(const std::string& name, const std::string& folder) {
  const std::string from = SuiteVariable("SUITE_FIXTURES") + "/kids/" + name;
  // Drops the part up to the slash: "Tunes/Old.QvTun" is written as Old.QvTun. The folder is put
  // straight in front, so it must end in a slash.
  WriteTextFile(folder + name.substr(name.find('/') + 1), ReadTextFile(from));
}

// Gives each test its own library folders and a file object. Save_Tune and Load_Tune both work on
// the process-wide LoadedTune, so a test fills it before saving and reads it after loading.
class TuneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::MakeFolderPath(BeatsFolder));
    ASSERT_TRUE(platform::MakeFolderPath(TunesFolder));
    ASSERT_TRUE(platform::MakeFolderPath(StarsFolder));
    // Decides whether beats and the rendered cycle go into the tune file. It outlives a test, so
    // it is set here and again in TearDown.
    EmbedSongBeats = true;
  }
  void TearDown() override { EmbedSongBeats = true; }

  static BeatType Beat(const std::string& name, Sample value) {
    // Five equal samples: the value tells later which beat a step was given.
    return BeatType{.Name = name,
                    .FileStamp = "01/02/2020,03:04:05",
                    .Wave = MakeWave(std::vector<Sample>(5, value)),
                    .Picture = DefaultTunePic,
                    .Loaded = true};
  }
  // Steps 1, 3 and 5 on; 1 and 5 with beat `first`, 3 with `other`.
  static KidsTuneType ThreeSteps(const std::string& first, const std::string& other) {
    KidsTuneType tune;
    // Gives the tune its 16 default steps; the lines below change just what the tests look for.
    InitTune(tune);
    tune.Name = "Rock";
    tune.CreatedBy = "Me";
    for (int32_t s : {1, 3, 5}) tune.Steps[s].On = 1;
    tune.Steps[1].Beat = Beat(first, 11);
    tune.Steps[3].Beat = Beat(other, 33);
    // Same name and stamp as step 1 but other samples, so a load shows whether this wave was
    // stored or step 1's was shared.
    tune.Steps[5].Beat = Beat(first, 55);
    tune.Steps[3].PitchShift = -4;
    tune.TuneWave = MakeWave({1, 2, 3}, {4, 5, 6});
    // Without this mark a save stores no cycle, even though the wave is filled.
    tune.TuneWaveReady = true;
    return tune;
  }

  KidsTestFolder folder_;
  RecordingMessageSink sink_;
  TunOpnSavClass files_;
};

TEST_F(TuneFileTest, FirstBeatsAreStoredOnceAndSharedOnReading) {
  LoadedTune = ThreeSteps("Drum", "Bell");
  const std::string path = TunesFolder + "Rock.QvTun";
  ASSERT_TRUE(files_.Save_Tune(path));

  const std::vector<int32_t> values = SavedBlock(path);
  // The block is walked item by item with the test's own reader, so a mistake made alike in saving
  // and loading would still show.
  BlockItems table{values};
  EXPECT_EQ(table.String(), "Rock");
  EXPECT_EQ(table.String(), "Me");
  table.Picture();
  ASSERT_EQ(table.Number(), 16);
  // Four values a step, written for on and off steps alike: on, pitch shift, and two that stay at
  // 100 here.
  for (int32_t s = 1; s <= 16; ++s) {
    EXPECT_EQ(table.Number(), s == 1 || s == 3 || s == 5 ? 1 : 0);
    EXPECT_EQ(table.Number(), s == 3 ? -4 : 0);
    EXPECT_EQ(table.Number(), 100);
    EXPECT_EQ(table.Number(), 100);
  }
  // One name for each step that is on, in step order, repeats included.
  EXPECT_EQ(table.String(), "Drum");
  EXPECT_EQ(table.String(), "Bell");
  EXPECT_EQ(table.String(), "Drum");
  // Two entries for three names: Drum is stored where it first appears, and its second use adds
  // nothing.
  for (int entry = 0; entry < 2; ++entry) {
    EXPECT_EQ(table.Number(), 1);
    EXPECT_EQ(table.String(), "01/02/2020,03:04:05");
    table.Wave();
    table.Picture();
  }
  EXPECT_EQ(table.Number(), 1);  // the rendered cycle rides inside
  table.Wave();
  // The walk ends exactly at the end of the block, so no item is left over.
  EXPECT_EQ(table.At, values.size());
  EXPECT_FALSE(platform::IsRegularFile(path + "Cache"));

  ASSERT_TRUE(files_.Load_Tune(path, 0));
  // Step 5 was saved with samples of 55; the 11 shows that it now has the first Drum.
  EXPECT_EQ(LoadedTune.Steps[5].Beat.Wave.Left[1], 11);  // a copy of step 1's beat
  EXPECT_EQ(LoadedTune.Steps[3].Beat.Wave.Left[1], 33);
  EXPECT_TRUE(LoadedTune.TuneWaveReady);
  EXPECT_EQ(LoadedTune.TuneWave.Length, 3);
  EXPECT_TRUE(LoadedTune.Steps[2].Beat.Picture.Blank);
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(TuneFileTest, NamesInAnotherCaseAreTwoBeatsAndTheFileNameCounts) {
  // Unlike beats stored in a song, names in a tune file are matched with their case, so both beats
  // are kept.
  LoadedTune = ThreeSteps("Drum", "drum");
  ASSERT_TRUE(files_.Save_Tune(TunesFolder + "Rock.QvTun"));
  // The block still says "Rock" inside; the name after loading must come from the file.
  std::rename((TunesFolder + "Rock.QvTun").c_str(), (TunesFolder + "Jazz.QvTun").c_str());
  ASSERT_TRUE(files_.Load_Tune(TunesFolder + "Jazz.QvTun", 0));
  EXPECT_EQ(LoadedTune.Name, "Jazz");
  // Had the names been merged, step 3 would hold step 1's 11.
  EXPECT_EQ(LoadedTune.Steps[3].Beat.Wave.Left[1], 33);
  EXPECT_EQ(LoadedTune.Steps[5].Beat.Wave.Left[1], 11);
}

TEST_F(TuneFileTest, Levels) {
  LoadedTune = ThreeSteps("Drum", "Bell");
  const std::string path = TunesFolder + "Rock.QvTun";
  ASSERT_TRUE(files_.Save_Tune(path));
  // Level 1 reads name and creator, 2 adds the steps with their beat names, 3 adds the beats, and
  // 0 also the rendered cycle and the file stamp.
  struct Case {
    int32_t level;
    int32_t steps;
    bool beats_loaded;
    bool wave_ready;
  };
  for (const Case& c : {Case{.level = 1, .steps = 0, .beats_loaded = false, .wave_ready = false},
                        Case{.level = 2, .steps = 16, .beats_loaded = false, .wave_ready = false},
                        Case{.level = 3, .steps = 16, .beats_loaded = true, .wave_ready = false},
                        Case{.level = 0, .steps = 16, .beats_loaded = true, .wave_ready = true}}) {
    ASSERT_TRUE(files_.Load_Tune(path, c.level)) << c.level;
    EXPECT_EQ(LoadedTune.Name, "Rock");
    EXPECT_EQ(LoadedTune.CreatedBy, "Me");
    EXPECT_EQ(LoadedTune.StepCount, c.steps) << c.level;
    // At level 1 there are no steps to look at.
    if (c.steps > 0) {
      EXPECT_EQ(LoadedTune.Steps[3].Beat.Name, "Bell");
      EXPECT_EQ(LoadedTune.Steps[3].Beat.Loaded, c.beats_loaded) << c.level;
    }
    EXPECT_EQ(LoadedTune.TuneWaveReady, c.wave_ready) << c.level;
    EXPECT_EQ(LoadedTune.FileStamp.empty(), c.level != 0);
  }
}

TEST_F(TuneFileTest, MissingOtherVersionsAndNoData) {
  // A missing file is not a failure: it loads as a default tune of 16 steps.
  ASSERT_TRUE(files_.Load_Tune(TunesFolder + "None.QvTun", 0));
  EXPECT_EQ(LoadedTune.StepCount, 16);
  WriteTextFile(TunesFolder + "Three.QvTun", "QvTun\r\nFile Version=3\r\nData=");
  // An unknown version is refused without a message and leaves no steps.
  EXPECT_FALSE(files_.Load_Tune(TunesFolder + "Three.QvTun", 0));
  EXPECT_EQ(LoadedTune.StepCount, 0);
  EXPECT_TRUE(sink_.Messages.empty());
  WriteTextFile(TunesFolder + "NoData.QvTun", "QvTun\r\nFile Version=2\r\n");
  // Here the version is known, so the missing block is reported as an error.
  EXPECT_FALSE(files_.Load_Tune(TunesFolder + "NoData.QvTun", 0));
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Failed to find Data");
  EXPECT_EQ(sink_.Messages[0].Title, "Error Loading Tune File");
}

TEST_F(TuneFileTest, CacheFiles) {
  // With beats kept outside, the cycle goes to a file beside the tune, named with "Cache" added.
  EmbedSongBeats = false;
  LoadedTune = ThreeSteps("Drum", "Bell");
  const std::string path = TunesFolder + "Rock.QvTun";
  ASSERT_TRUE(files_.Save_Tune(path));
  ASSERT_TRUE(platform::IsRegularFile(path + "Cache"));
  ASSERT_TRUE(files_.Load_Tune(path, 0));
  EXPECT_TRUE(LoadedTune.TuneWaveReady);
  // The cycle comes back through the cache file, so the tune looks as if it had been stored
  // inside.
  EXPECT_EQ(LoadedTune.TuneWave.Length, 3);

  // A copy elsewhere without its cache, and a tune file touched later, have no cycle.
  const std::string copy = folder_.File("Copy.QvTun");
  // Only the tune file is copied, so no cache lies beside the copy.
  WriteTextFile(copy, ReadTextFile(path));
  ASSERT_TRUE(files_.Load_Tune(copy, 0));
  EXPECT_FALSE(LoadedTune.TuneWaveReady);
  struct utimbuf later {
    .actime = 2000000000, .modtime = 2000000000
  };
  // Moves the tune's time far ahead of its cache, which makes the cache out of date although its
  // contents still fit.
  ASSERT_EQ(::utime(path.c_str(), &later), 0);
  ASSERT_TRUE(files_.Load_Tune(path, 0));
  EXPECT_FALSE(LoadedTune.TuneWaveReady);

  // A tune saved unready stores no cycle and loses its old cache.
  LoadedTune = ThreeSteps("Drum", "Bell");
  LoadedTune.TuneWaveReady = false;
  ASSERT_TRUE(files_.Save_Tune(path));
  // An old cache left here could be taken for the cycle of the newly saved tune.
  EXPECT_FALSE(platform::IsRegularFile(path + "Cache"));
  const std::vector<int32_t> values = SavedBlock(path);
  // The last value is the flag for a cycle inside; 0 means that nothing follows it.
  EXPECT_EQ(values.back(), 0);

  // A cache of garbage is reported, and the tune keeps what was read.
  LoadedTune = ThreeSteps("Drum", "Bell");
  // Saving a ready tune writes a valid cache again, which is then overwritten.
  ASSERT_TRUE(files_.Save_Tune(path));
  WriteTextFile(path + "Cache", std::string("\x7f\xff\xff\x7fjunk", 8));
  EXPECT_FALSE(files_.Load_Tune(path, 0));
  // The tune itself was read before the cache, so its steps remain although the load returns
  // false.
  EXPECT_EQ(LoadedTune.StepCount, 16);
  ASSERT_FALSE(sink_.Messages.empty());
  EXPECT_EQ(sink_.Messages.back().Title, "Error Loading Tune File");
}

TEST_F(TuneFileTest, LibraryBeatsGoByNameWhileBeatsStayOutside) {
  EmbedSongBeats = false;
  // 700 samples against the 5 of the tune's own beats: the length after loading tells where a beat
  // came from.
  WaveType drum = MakeWave(std::vector<Sample>(700, 7));
  // Saved in lower case, while the tune asks for "Drum"; the library must match them.
  ASSERT_TRUE(SaveWaveFile(drum, BeatsFolder + "drum.wav"));
  LoadedTune = ThreeSteps("Drum", "Bell");
  const std::string path = TunesFolder + "Rock.QvTun";
  ASSERT_TRUE(files_.Save_Tune(path));
  const std::vector<int32_t> values = SavedBlock(path);
  BlockItems table{values};
  table.String();
  table.String();
  table.Picture();
  // Skips the step count and four values for each of 16 steps, 65 in all.
  table.At += 1 + 16 * 4;
  for (int name = 0; name < 3; ++name) table.String();
  // A beat found in the library is stored as a bare 0 with no stamp, wave or picture behind it.
  EXPECT_EQ(table.Number(), 0);  // Drum: in the library
  EXPECT_EQ(table.Number(), 1);  // Bell: stored whole
  table.String();
  table.Wave();
  table.Picture();
  EXPECT_EQ(table.Number(), 0);  // the cycle is in the cache file
  EXPECT_EQ(table.At, values.size());

  ASSERT_TRUE(files_.Load_Tune(path, 0));
  EXPECT_EQ(LoadedTune.Steps[1].Beat.Wave.Length, 700);
  // Step 5 shares the beat fetched for step 1, so it has the library's length too.
  EXPECT_EQ(LoadedTune.Steps[5].Beat.Wave.Length, 700);
  // Bell has no library file, so its stored five samples are used.
  EXPECT_EQ(LoadedTune.Steps[3].Beat.Wave.Length, 5);
  EXPECT_TRUE(LoadedTune.TuneWaveReady);
}

TEST_F(TuneFileTest, DamagedFilesAreReportedWithoutReadingPastTheBlock) {
  LoadedTune = ThreeSteps("Drum", "Bell");
  const std::string path = TunesFolder + "Rock.QvTun";
  ASSERT_TRUE(files_.Save_Tune(path));
  const std::string whole = ReadTextFile(path);
  // Where value 0 begins, just behind the five letters of the mark.
  const size_t data = whole.find("Data=") + 5;
  // Returns a copy of the good file with one value replaced. The index counts values of four
  // bytes, so value 1121 starts 4484 bytes after the mark.
  const auto with_value = [&](size_t index, int32_t value) {
    std::string bytes = whole;
    std::memcpy(bytes.data() + data + 4 * index, &value, 4);
    return bytes;
  };
  // Value 0 is the block's count, so this makes the file claim another length while its bytes stay
  // the same.
  const auto with_count = [&](int32_t n) { return with_value(0, n); };
  // The step count is value 1032, the steps 1033 to 1096, the beat names 1097 to 1108, the first
  // beat entry's stamp 1110 to 1117 and its wave from 1118 on (its rate at 1121).
  ASSERT_EQ(SavedBlock(path)[1121], 44100);
  struct Case {
    std::string bytes;
    std::string description;
    int32_t steps_read;
  };
  // A file shorter than its count fails before any step is read. A count that ends inside the
  // steps, 1040, also gives none, while 1100 ends in the names and 1120 in the first beat's wave,
  // after the 16 steps were complete.
  const Case cases[] = {
      {.bytes = whole.substr(0, data + 4 * 1100),
       .description = "Input past end of file",
       .steps_read = 0},
      {.bytes = with_count(1040), .description = "Subscript out of range", .steps_read = 0},
      {.bytes = with_count(1100), .description = "Subscript out of range", .steps_read = 16},
      {.bytes = with_count(1120), .description = "Subscript out of range", .steps_read = 16},
      {.bytes = with_count(-5), .description = "Input past end of file", .steps_read = 0},
      // A stored beat at a rate no WAVE file of the program has, as in a song.
      {.bytes = with_value(1121, 1), .description = "Subscript out of range", .steps_read = 16},
      {.bytes = with_value(1121, 2147483647),
       .description = "Subscript out of range",
       .steps_read = 16},
  };
  for (const Case& c : cases) {
    WriteTextFile(path, c.bytes);
    // Emptied for each case, so the single message found belongs to this load.
    sink_.Messages.clear();
    EXPECT_FALSE(files_.Load_Tune(path, 0));
    ASSERT_EQ(sink_.Messages.size(), 1u);
    EXPECT_EQ(sink_.Messages[0].Text, c.description);
    EXPECT_EQ(sink_.Messages[0].Title, "Error Loading Tune File");
    EXPECT_EQ(LoadedTune.StepCount, c.steps_read);  // what was read stays
  }
  // A negative step count.
  LoadedTune = ThreeSteps("Drum", "Bell");
  // The file still holds the last damaged bytes and the failed loads have changed LoadedTune, so
  // both are made anew.
  ASSERT_TRUE(files_.Save_Tune(path));
  std::string bytes = ReadTextFile(path);
  // Value 0, the name (4 values), the creator (3 values), the picture (1024), then the step count.
  const size_t step_count = data + 4 * (1 + 4 + 3 + 1024);
  int32_t stored = 0;
  std::memcpy(&stored, bytes.data() + step_count, 4);
  // Proves that the offset, worked out from item sizes, really points at the step count before it
  // is overwritten.
  ASSERT_EQ(stored, 16);
  const int32_t minus = -3;
  std::memcpy(bytes.data() + step_count, &minus, 4);
  WriteTextFile(path, bytes);
  EXPECT_FALSE(files_.Load_Tune(path, 0));
}

TEST_F(TuneFileTest, OldIniTunes) {
  CopyFixture("Tunes/Old.QvTun", TunesFolder);
  WaveType kick = MakeWave(std::vector<Sample>(600, 9));
  // The old tune file names its beats without storing them, so the sound must be in the library.
  ASSERT_TRUE(SaveWaveFile(kick, BeatsFolder + "Kick.wav"));
  ASSERT_TRUE(files_.Load_Tune(TunesFolder + "Old.QvTun", 0));
  const KidsTuneType& tune = LoadedTune;
  EXPECT_EQ(tune.Name, "Old");
  EXPECT_EQ(tune.CreatedBy, "Ann");
  EXPECT_EQ(tune.FileStamp.size(), 19u);
  ASSERT_EQ(tune.StepCount, 4);
  // OnPos 0.4 is on; PitchShift 70 is out of range; Duration 250 and -5 give 100, a missing
  // entry 0; Volume 1200 gives 0.
  const int32_t on[] = {1, 0, 1, 0}, pitch[] = {0, -3, 0, 0}, duration[] = {100, 100, 50, 0},
                volume[] = {0, 80, 0, 0};
  for (int32_t s = 1; s <= 4; ++s) {
    // Steps count from 1, the expected lists from 0.
    const size_t i = static_cast<size_t>(s - 1);
    EXPECT_EQ(tune.Steps[s].On, on[i]) << s;
    EXPECT_EQ(tune.Steps[s].PitchShift, pitch[i]) << s;
    EXPECT_EQ(tune.Steps[s].Duration, duration[i]) << s;
    EXPECT_EQ(tune.Steps[s].Volume, volume[i]) << s;
    // The beat is held by the step itself; a number is given when a tune's beats are stored in a
    // song.
    EXPECT_EQ(tune.Steps[s].BeatNo, 0) << s;
  }
  EXPECT_EQ(tune.Steps[1].Beat.Name, "Kick");
  EXPECT_EQ(tune.Steps[1].Beat.Wave.Length, 600);
  // A step without a beat name stays without one and does not take its neighbour's.
  EXPECT_EQ(tune.Steps[2].Beat.Name, "");
  EXPECT_FALSE(tune.TuneWaveReady);

  // NumberOfSteps 0, 300 or absent; the defaults of the lists.
  for (const auto& [file, steps] :
       {std::pair{"Zero", 16}, std::pair{"Long", 256}, std::pair{"Absent", 16}}) {
    CopyFixture(std::string("Tunes/") + file + ".QvTun", TunesFolder);
    ASSERT_TRUE(files_.Load_Tune(TunesFolder + file + ".QvTun", 0));
    // 0 and a missing number both fall back to 16, and 300 is cut to 256.
    ASSERT_EQ(LoadedTune.StepCount, steps) << file;
    // The last step is looked at, so the defaults must fill the whole list and not just its start.
    EXPECT_EQ(LoadedTune.Steps[steps].Duration, 100) << file;
    EXPECT_EQ(LoadedTune.Steps[steps].Volume, 100) << file;
    EXPECT_EQ(LoadedTune.Steps[1].On, 0) << file;
  }
  // LoadedTune still holds the last file of the loop, Absent.
  EXPECT_EQ(LoadedTune.CreatedBy, "Bo");

  // Any level but 0: name, creator and picture, no steps.
  for (const int32_t level : {1, 2, 3}) {
    ASSERT_TRUE(files_.Load_Tune(TunesFolder + "Old.QvTun", level));
    EXPECT_EQ(LoadedTune.Name, "Old");
    EXPECT_EQ(LoadedTune.CreatedBy, "Ann");
    EXPECT_TRUE(LoadedTune.Picture.Blank);
    // Levels 2 and 3 give steps for a block file but none for an old INI tune.
    EXPECT_EQ(LoadedTune.StepCount, 0) << level;
    EXPECT_TRUE(LoadedTune.FileStamp.empty());
  }
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(TuneFileTest, StarTunes) {
  CopyFixture("Stars/Sun.QvSta", StarsFolder);
  CopyFixture("Stars/Moon.QvSta", StarsFolder);
  KidsTuneType sun;
  sun.Name = "sun";  // the library's names do not count letter case
  // LoadStarFile takes the name from the tune it is given and fills that same tune; LoadedTune has
  // no part here.
  LoadStarFile(sun);
  ASSERT_EQ(sun.StepCount, 3);
  EXPECT_EQ(sun.CreatedBy, "Star maker");
  // Without "Duration" the single default entry gives 100 to step 1 only.
  EXPECT_EQ(sun.Steps[1].Duration, 100);
  EXPECT_EQ(sun.Steps[2].Duration, 0);
  // Step 2 is on yet has a duration of 0, so the two are read independently of each other.
  EXPECT_EQ(sun.Steps[2].On, 1);
  EXPECT_EQ(sun.Steps[3].On, 0);
  EXPECT_EQ(sun.Steps[1].PitchShift, 2);
  EXPECT_EQ(sun.Steps[2].Volume, 100);
  EXPECT_EQ(sun.FileStamp.size(), 19u);
  EXPECT_FALSE(sun.TuneWaveReady);

  KidsTuneType moon;
  moon.Name = "Moon";
  LoadStarFile(moon);
  // The second file gives durations and volumes of its own, so the checks below look at values
  // read and at entries that end up as 0.
  ASSERT_EQ(moon.StepCount, 4);
  EXPECT_EQ(moon.CreatedBy, "???");
  EXPECT_EQ(moon.Steps[4].On, 1);
  EXPECT_EQ(moon.Steps[2].Duration, 150);
  EXPECT_EQ(moon.Steps[3].Duration, 0);
  EXPECT_EQ(moon.Steps[1].Volume, 90);
  EXPECT_EQ(moon.Steps[2].Volume, 0);

  // Missing, reaching outside the folder, or empty: the default star tune, the name kept.
  for (const std::string name : {"Comet", "../Stars/Sun", ""}) {
    KidsTuneType missing;
    missing.Name = name;
    // A leftover creator, to show that falling back to the default tune clears it.
    missing.CreatedBy = "old";
    LoadStarFile(missing);
    // The second name would lead to the Sun file copied above, so its 16 default steps, not 3,
    // show that it was refused.
    EXPECT_EQ(missing.Name, name);
    EXPECT_EQ(missing.CreatedBy, "");
    ASSERT_EQ(missing.StepCount, 16);
    EXPECT_EQ(missing.Steps[1].On, 0);
    EXPECT_EQ(missing.Steps[1].Volume, 100);
    EXPECT_EQ(missing.Steps[1].Duration, 100);
    EXPECT_TRUE(missing.Picture.Blank);
  }
}

}  // namespace
