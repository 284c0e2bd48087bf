// The default collection, an item's file facts and the file date text.
#include <gtest/gtest.h>

#include <filesystem>

#include "composer/engine/collection_item.h"
#include "composer/engine/default_collection.h"
#include "composer/engine/file_date.h"
#include "platform/files.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_file.h"

using namespace platform;
using namespace wavecore;
using namespace songloom;

namespace {

namespace fs = std::filesystem;

// Checks the collection code against real files: the built-in items used when no default file
// exists, the facts an item takes from its wave file, and the text made from a file's date. The
// item tests write and delete files in a temporary folder and refresh the same item after each
// step, so values left from the previous state would show. The recording sink tells which
// situations are reported to the user.
TEST(LoadDefaultCollection, WithoutAFileBuildsTheNineDefaultItems) {
  // The built-in items appear only without this file, so the test stops here if one is present.
  ASSERT_FALSE(IsRegularFile(ProgramFolder() + "/Default.QvCol"));
  // The collection is global; clearing it keeps items from an earlier test from satisfying the
  // checks.
  Collection = CollectionType{};
  bool loader_called = false;
  LoadDefaultCollection([&](const std::string&) { loader_called = true; });
  EXPECT_FALSE(loader_called);

  EXPECT_EQ(Collection.FilePath, ProgramFolder() + "/Default.QvCol");
  ASSERT_EQ(Collection.GroupCount, 3);
  const char* names[] = {"Drum1.Wav", "Drum2.Wav", "Drum3.Wav", "Chick.Wav", "Dog.Wav",
                         "Buff.Wav",  "Bell.Wav",  "Earth.Wav", "Boil.Wav"};
  for (int32_t g = 1; g <= 3; ++g) {
    const CollectionGroupType& group = Collection.Groups[g];
    EXPECT_EQ(group.GroupName, "Group" + std::to_string(g));
    ASSERT_EQ(group.ItemCount, 3);
    for (int32_t i = 1; i <= 3; ++i) {
      const CollectionItemType& item = group.Items[i];
      // The names run on through the groups: group 2, item 1 is index (2 - 1) * 3 + 1 - 1 = 3,
      // "Chick.Wav".
      EXPECT_EQ(item.FileName, names[(g - 1) * 3 + i - 1]);
      EXPECT_EQ(item.Folder, ProgramFolder() + "/Samples/Collection");
      // The number is random, so only its range can be checked.
      EXPECT_GE(item.RandomId, 1);
      EXPECT_LE(item.RandomId, 2001);
    }
  }
  EXPECT_EQ(Collection.Groups[1].Items[2].Colour, 255 + 256 * 128 + 65536 * 128);
  EXPECT_EQ(Collection.Groups[3].Items[3].Colour, 256 * 100);
}

TEST(CollectionItemRefreshFileInfo, FollowsTheFileAwayAndBack) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  // The colour is not a file fact and must survive the refreshes.
  CollectionItemType item{.FileName = "Bell.wav", .Folder = dir.Path(), .Colour = 9};

  CollectionItem_RefreshFileInfo(item);
  EXPECT_EQ(item.Missing, 1);
  EXPECT_EQ(item.FileDate, "");
  EXPECT_EQ(item.Length, 0);

  WaveType wave = MakeWave({1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, 16, 22050);
  ASSERT_TRUE(Wave_WriteFile(wave, dir.File("Bell.wav")));
  CollectionItem_RefreshFileInfo(item);
  EXPECT_EQ(item.Missing, 0);
  EXPECT_EQ(item.FileDate, FileDateText(dir.File("Bell.wav")));
  // A 44-byte header and five stereo frames of two 2-byte samples: 64 bytes.
  EXPECT_EQ(item.FileLen, 44 + 5 * 4);
  EXPECT_EQ(item.Bits, 16);
  EXPECT_EQ(item.Channels, 2);
  EXPECT_EQ(item.SampleRate, 22050);
  // Length counts sample positions per channel, so two channels still give 5.
  EXPECT_EQ(item.Length, 5);
  EXPECT_EQ(item.Colour, 9);

  fs::remove(dir.File("Bell.wav"));
  CollectionItem_RefreshFileInfo(item);
  EXPECT_EQ(item.Missing, 1);
  EXPECT_EQ(item.FileDate, "");
  EXPECT_EQ(item.FileLen, 0);
  EXPECT_EQ(item.Bits + item.Channels + item.SampleRate + item.Length, 0);
  // A missing file is an ordinary state, marked in the item without a message.
  EXPECT_TRUE(messages.Messages.empty());
}

TEST(CollectionItemRefreshFileInfo, AFileTheReaderRefusesHasNoFormat) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  WriteTextFile(dir.File("Note.wav"), std::string(100, 'x'));
  // Bits starts at 8 so that the refresh has an old value to clear.
  CollectionItemType item{.FileName = "Note.wav", .Bits = 8, .Folder = dir.Path()};
  CollectionItem_RefreshFileInfo(item);
  // The file exists, so it is not missing and keeps its size; only the format stays empty, with
  // one message.
  EXPECT_EQ(item.Missing, 0);
  EXPECT_EQ(item.FileLen, 100);
  EXPECT_EQ(item.Bits, 0);
  EXPECT_EQ(item.Length, 0);
  EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST(FileDateText, IsStableAndFollowsTheModificationTime) {
  ScopedTempDir dir;
  const std::string path = dir.File("a.txt");
  EXPECT_EQ(FileDateText(path), "");
  WriteTextFile(path, "x");
  const std::string first = FileDateText(path);
  // The time of writing is not known here, so only the length of the text is compared with a
  // sample.
  EXPECT_EQ(first.size(), std::string("2024-01-31 12:34:56").size());
  EXPECT_EQ(FileDateText(path), first);
  // The text shows whole seconds, so a shift of five must alter it.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
  EXPECT_NE(FileDateText(path), first);
}

}  // namespace
