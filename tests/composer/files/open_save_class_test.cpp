// Song and collection files through the file operations, from a real file on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "composer/engine/song_walk.h"
#include "composer/files/collection_list.h"
#include "composer/files/open_save_class.h"
#include "composer/files/song_block.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/composer/files/song_file_fixture.h"
#include "tests/composer/files/song_test_util.h"
#include "wave_core/wave_file.h"

using namespace platform;
using namespace wavecore;
using namespace songloom;

namespace {

// Runs OpenSaveClass on real files in a temporary folder, then checks the global Song and
// Collection, the recorded messages and the recorded progress calls. A test usually saves what the
// fixture put in the globals, empties the globals or changes the file's bytes, and loads with a
// fresh OpenSaveClass. The failure tests copy the global just before the load, because a refused
// file has to leave it equal to that copy. The settings live in one ini file shared by the whole
// test program, so the test that writes it also removes it at its end.
class OpenSaveTest : public SongFileTest {
 protected:
  // Saves the open song and gives the file's bytes.
  std::string SaveSong(const std::string& path) {
    OpenSaveClass files(progress);
    EXPECT_TRUE(files.Save_Song(path));
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }
};

TEST_F(OpenSaveTest, SongRoundTripWithEmbeddedWaves) {
  const std::string path = dir.File("song.QvCmp");
  const std::string bytes = SaveSong(path);
  EXPECT_EQ(bytes.rfind("QvCmp\r\nFile Description=Quillavant Composer File\r\n", 0), 0u);
  // The copy is taken after the save and not before it, because the file must match the song as
  // the save leaves it in memory.
  const SongType saved = Song;  // as normalised by the save

  // With the global emptied, a value that compares equal below can only have come from the file.
  Song = SongType{};
  OpenSaveClass files(progress);
  ASSERT_TRUE(files.Load_Song(path));
  EXPECT_TRUE(messages.Messages.empty());
  // Both songs are flattened into song block values, so this covers just what that block stores.
  // The cached samples are outside it and are compared one by one below.
  EXPECT_EQ(ValuesOf(SongToLongLst(Song)), ValuesOf(SongToLongLst(saved)));
  // An assert and not an expect, since the loop indexes both wave lists up to this count.
  ASSERT_EQ(Song.LoadedWaveCount, saved.LoadedWaveCount);
  for (int32_t n = 1; n <= Song.LoadedWaveCount; ++n) {
    EXPECT_EQ(Song.LoadedWaves[n].Wave.Left, saved.LoadedWaves[n].Wave.Left);
    EXPECT_EQ(Song.LoadedWaves[n].Wave.Right, saved.LoadedWaves[n].Wave.Right);
    // A wave taken from inside the song file has "na" as its date. A wave read from its own file
    // gets another value, which the settings test checks.
    EXPECT_EQ(Song.LoadedWaves[n].FileDate, "na");
  }
  EXPECT_EQ(Song.MyRecordings.GroupName, "My Recording");
  EXPECT_EQ(Song.TempoTickTime, Song.TickTime);
}

TEST_F(OpenSaveTest, LoadGivesFreshStampsAndSelectsTheFirstOfEverything) {
  const std::string path = dir.File("song.QvCmp");
  SaveSong(path);
  OpenSaveClass(progress).Load_Song(path);
  // Tracks, tunes, blocks and steps are all counted from 1. The stamps are checked as at least 1,
  // so the test does not depend on which numbers a load hands out.
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    const TrackType& track = Song.Tracks[t];
    EXPECT_GE(track.ChangeStamp, 1);
    EXPECT_GE(track.ChangeStamp2, 1);
    EXPECT_EQ(track.CurTune, 1);
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      const TuneType& tune = track.Tunes[p];
      EXPECT_GE(tune.ChangeStamp, 1);
      EXPECT_EQ(tune.CurBlock, 1);
      EXPECT_EQ(tune.CurStep, 1);
      for (int32_t b = 1; b <= tune.BlockCount; ++b) EXPECT_GE(tune.Blocks[b].ChangeStamp, 1);
      for (int32_t s = 1; s <= tune.StepCount; ++s) EXPECT_GE(tune.Steps[s].ChangeStamp, 1);
    }
  }
  EXPECT_GE(Song.MyRecordings.Items[1].RandomId, 1);
}

TEST_F(OpenSaveTest, FailedLoadsKeepTheOpenSongAndSaySo) {
  const std::string good = dir.File("good.QvCmp");
  const std::string bytes = SaveSong(good);
  const std::string header_end = "Data=";
  // Points just behind the five characters of "Data=". The "no data marker" case therefore keeps
  // the bytes up to data - 5, writes "Dat" and goes on from data, which removes the marker and
  // nothing else.
  const std::size_t data = bytes.find(header_end) + header_end.size();
  auto with_version = [&](const std::string& version) {
    std::string changed = bytes;
    const std::size_t at = changed.find("File Version=4");
    // "File Version=4" is 14 characters long, so exactly that text is replaced and the rest of the
    // line stays. An empty version gives "Version Note=x", a header line that carries no version.
    changed.replace(at, 14, version.empty() ? "Version Note=x" : "File Version=" + version);
    return changed;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> messages;
  };
  // Expected messages have the form "Title: Text", so one that starts with ": " has an empty
  // title. Damage found while reading shows its cause first and then the general "Failed Loading";
  // a file of a newer version shows its own message alone.
  const std::vector<Case> cases = {
      {.name = "missing file", .bytes = "", .messages = {": Failed Loading"}},
      {.name = "no version line", .bytes = with_version(""), .messages = {": Failed Loading"}},
      {.name = "version 0", .bytes = with_version("0"), .messages = {": Failed Loading"}},
      {.name = "version 1.5", .bytes = with_version("1.5"), .messages = {": Failed Loading"}},
      {.name = "version 5",
       .bytes = with_version("5"),
       .messages = {"Failed to Load Composer File: This file is a newer version\r\nPlease get the "
                    "latest version software to use this file"}},
      {.name = "no data marker",
       .bytes = bytes.substr(0, data - 5) + "Dat" + bytes.substr(data),
       .messages = {"Error Loading File: Filed to find Data", ": Failed Loading"}},
      {.name = "cut short",
       .bytes = bytes.substr(0, bytes.size() / 2),
       .messages = {"Error Loading File: Input past end of file", ": Failed Loading"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string(c.name) + ".QvCmp");
    // Empty bytes mean that nothing is written, so the "missing file" case opens a path that does
    // not exist.
    if (!c.bytes.empty()) WriteTextFile(path, c.bytes);
    // Copied anew for each case, so a load that changes the song fails under its own case and not
    // under the ones after it.
    const SongType before = Song;
    // The recorder keeps adding to its list; without this the second case would also see the first
    // one's messages.
    messages.Messages.clear();
    const Outcome loaded = OpenSaveClass(progress).Load_Song(path);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(loaded.Reason.empty());
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_TRUE(Song == before);
  }
}

// A step switched off after its instrument was chosen still has it once the song is saved, in
// the open song and in the file; its wave stays in the song although only that step names it.
TEST_F(OpenSaveTest, AStepThatIsOffKeepsItsSourceThroughSaveAndOpen) {
  int32_t t = 1;
  while (t <= Song.TrackCount && Song.Tracks[t].Kind != TrackKind_StepCycle) ++t;
  // When no track matches, the search ends at TrackCount + 1. The assert stops the test before
  // that index is used.
  ASSERT_LE(t, Song.TrackCount) << "the rich song has no step cycle";
  // Wave 1 of the cache, named by this step alone.
  ForEachTune(Song, [](TrackType&, TuneType& tune) {
    ForEachNote(tune, [](NoteType& note) {
      // Another note on wave 1 would keep the wave in the song by itself and hide a save that
      // overlooks steps that are off.
      if (note.SourceNo == 1) note.SourceNo = 2;
    });
  });
  NoteType& step = Song.Tracks[t].Tunes[1].Steps[2];
  step.SourceNo = 1;
  step.On() = 0;
  // Kept as a copy because a save may renumber the cache. Afterwards the wave is found through the
  // step's SourceNo and recognised by file name and samples, not by its old number 1.
  const WaveType wave = Song.LoadedWaves[1].Wave;

  const std::string path = dir.File("song.QvCmp");
  SaveSong(path);
  auto expect_source = [&](const char* when) {
    SCOPED_TRACE(when);
    const NoteType& kept = Song.Tracks[t].Tunes[1].Steps[2];
    EXPECT_EQ(kept.On(), 0);
    // These two asserts guard the index into LoadedWaves. A failing assert leaves just this
    // lambda, so the test itself goes on after the call.
    ASSERT_GE(kept.SourceNo, 1);
    ASSERT_LE(kept.SourceNo, Song.LoadedWaveCount);
    const LoadedWaveType& entry = Song.LoadedWaves[kept.SourceNo];
    EXPECT_EQ(entry.FileName, "Drum1.Wav");
    EXPECT_EQ(entry.Wave.Left, wave.Left);
  };
  expect_source("the open song after saving");
  Song = SongType{};
  ASSERT_TRUE(OpenSaveClass(progress).Load_Song(path));
  expect_source("the song read back");
}

// The scrambler counts refusals for the whole process: this case has its own test.
TEST_F(OpenSaveTest, ABlockThatDoesNotUnscrambleIsRefused) {
  const std::string path = dir.File("song.QvCmp");
  std::string bytes = SaveSong(path);
  // Exclusive or with a nonzero value is sure to change the byte, and the file keeps its length,
  // so the refusal comes from the content and not from running out of input.
  bytes[bytes.size() - 10] ^= 0x5A;  // the song block's last value, before the end marker
  WriteTextFile(path, bytes);
  const SongType before = Song;
  EXPECT_FALSE(OpenSaveClass(progress).Load_Song(path));
  ASSERT_EQ(messages.Messages.size(), 2u);
  EXPECT_EQ(messages.Messages[0].Title, "Error Loading File");
  EXPECT_EQ(messages.Messages[1].Text, "Failed Loading");
  EXPECT_TRUE(Song == before);
}

TEST_F(OpenSaveTest, ResavingKeepsTheOldFileInTheTrash) {
  const std::string path = dir.File("song.QvCmp");
  SaveSong(path);
  // Calls is not cleared between the saves, so this counts over the whole test: 0 after the first
  // save, when there was no old file, and 1 after the second.
  auto trash_step = [&] {
    return std::count(progress.Calls.begin(), progress.Calls.end(),
                      "status:  Sending old file to Recycle Bin");
  };
  EXPECT_EQ(trash_step(), 0);
  const std::string first = ReadTextFile(path);
  Song.Title = "Second";
  SaveSong(path);
  EXPECT_EQ(trash_step(), 1);
  // The fixture points XDG_DATA_HOME at trash_home, so the old file lands there and not in the
  // Trash of whoever runs the tests.
  EXPECT_EQ(ReadTextFile(trash_home.File("Trash/files/song.QvCmp")), first);
  // One entry in the folder means that the save leaves no temporary or backup file beside the
  // song.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  EXPECT_EQ(progress.Calls.back(), "hide");
}

TEST_F(OpenSaveTest, SaveThatCannotWriteReportsItAndKeepsTheOldFile) {
  // The folder "missing" is never created, so no file can be made at this path.
  const std::string path = dir.File("missing/song.QvCmp");
  const Outcome saved = OpenSaveClass(progress).Save_Song(path);
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.Reason.find("missing/song.QvCmp"), std::string::npos);
  EXPECT_TRUE(messages.Messages.empty());  // the caller shows it
}

TEST_F(OpenSaveTest, CollectionRoundTripWithRelativeFolders) {
  Collection.Groups.Redim(1);
  Collection.GroupCount = 1;
  Collection.CurrentGroup = 1;
  Collection.Groups[1].GroupName = "Drums";
  Collection.Groups[1].Items.Redim(2);
  Collection.Groups[1].ItemCount = 2;
  // One folder lies below the place of the collection file and the other outside it, so the two
  // ways of storing a folder are both covered.
  Collection.Groups[1].Items[1] = {.FileName = "a.wav", .Folder = dir.File("kit")};
  Collection.Groups[1].Items[2] = {.FileName = "b.wav", .Folder = "/elsewhere"};
  OpenSaveClass files(progress);
  // Set on the object itself, which leaves the shared settings file alone.
  files.CollectionSaveRelativePath = true;
  ASSERT_TRUE(files.Save_Collection(dir.File("set.QvCol")));
  EXPECT_EQ(Collection.Groups[1].Items[1].Folder, dir.File("kit"));  // memory keeps full folders

  // Moved elsewhere with its folder, the collection finds its waves there.
  ScopedTempDir copy;
  // Nothing but the collection file is copied, and no "kit" folder exists in either place: the
  // test compares folder names and needs no waves.
  std::filesystem::copy_file(dir.File("set.QvCol"), copy.File("set.QvCol"));
  Collection = CollectionType{};
  ASSERT_TRUE(OpenSaveClass(progress).Load_Collection(copy.File("set.QvCol")));
  // The stored folder is resolved against the file's new place: "kit" below the first folder comes
  // back as "kit" below the copy, while "/elsewhere" stays as it was.
  EXPECT_EQ(Collection.Groups[1].Items[1].Folder, copy.File("kit"));
  EXPECT_EQ(Collection.Groups[1].Items[2].Folder, "/elsewhere");
  EXPECT_EQ(Collection.FilePath, copy.File("set.QvCol"));
  EXPECT_GE(Collection.Groups[1].Items[1].RandomId, 1);
}

TEST_F(OpenSaveTest, FailedCollectionLoadKeepsTheCollection) {
  Collection.Groups.Redim(1);
  Collection.GroupCount = 1;
  Collection.Groups[1].GroupName = "Kept";
  const CollectionType before = Collection;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {.name = "no groups", .bytes = "", .messages = {": Failed Loading Collection"}},
      {.name = "version 7",
       .bytes = "QvCol\r\nFile Version=7\r\nData=",
       .messages =
           {"Failed to Load Collection File: This File is a later version\r\nGet the latest "
            "version software to use this file"}},
      {.name = "no data",
       .bytes = "QvCol\r\nFile Version=4\r\n",
       .messages = {"Error Loading Collection File: Filed to find Data",
                    ": Failed Loading Collection"}},
  };
  {
    // Makes the file of the "no groups" case. An empty collection is swapped in, saved and swapped
    // out again, so the collection to be kept is open once more before the loads start.
    CollectionType empty_collection;
    std::swap(Collection, empty_collection);
    ASSERT_TRUE(OpenSaveClass(progress).Save_Collection(dir.File("no groups.QvCol")));
    std::swap(Collection, empty_collection);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string(c.name) + ".QvCol");
    // Empty bytes mean here that the file was already written above. Its name there has to match
    // the case's name, or the case would test a missing file instead.
    if (!c.bytes.empty()) WriteTextFile(path, c.bytes);
    messages.Messages.clear();
    EXPECT_FALSE(OpenSaveClass(progress).Load_Collection(path));
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_TRUE(Collection == before);
  }
}

// The program's settings file is shared by the test program: one test for both settings.
TEST_F(OpenSaveTest, SettingsAreOnOnlyForTheNumberOne) {
  struct Case {
    const char* text;
    bool on;
  };
  // The text is read as a number and has to equal 1: " 1.0" counts, while 2 does not, so this is
  // no test for nonzero.
  const Case cases[] = {{.text = "1", .on = true},
                        {.text = " 1.0", .on = true},
                        {.text = "true", .on = false},
                        {.text = "2", .on = false},
                        {.text = "", .on = false}};
  for (const Case& c : cases) {
    WriteAppIni("", "DontSaveWaveInside", c.text);
    WriteAppIni("", "CollectionSaveRelativePath", c.text);
    // The settings are read when the object is constructed, so it has to be made after the two ini
    // lines are written.
    OpenSaveClass files(progress);
    EXPECT_EQ(files.DontSaveWaveInside, c.on) << c.text;
    EXPECT_EQ(files.CollectionSaveRelativePath, c.on) << c.text;
  }
  // With the samples left out, a reopened song reads its waves from the items' files.
  WriteAppIni("", "DontSaveWaveInside", "1");
  // The item is given a real folder, and its wave is written there as "Mine.wav", because the lean
  // song file holds no samples to fall back on.
  Song.MyRecordings.Items[1].Folder = dir.Path();
  WaveType recorded = Song.LoadedWaves[2].Wave;
  Wave_WriteFile(recorded, dir.File("Mine.wav"));
  const std::string path = dir.File("lean.QvCmp");
  SaveSong(path);
  OpenSaveClass(progress).Load_Song(path);
  // The rich song has two cached waves. The recording, entry 2 before the save, is the one that
  // comes back, now as entry 1.
  ASSERT_EQ(Song.LoadedWaveCount, 1);
  EXPECT_EQ(Song.LoadedWaves[1].Wave.Left, recorded.Left);
  EXPECT_NE(Song.LoadedWaves[1].FileDate, "na");
  // Removed so that tests run later in the same program do not find the setting switched on.
  std::remove(AppIniPath().c_str());
}

}  // namespace
