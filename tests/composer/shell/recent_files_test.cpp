// The recent-files list: its order in the settings and the menu built from it.
#include "composer/shell/recent_files.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ini_file.h"

using namespace songloom;
using namespace platform;

namespace {

// Drives UpdateRecentFiles against the real settings file and checks both of its results: the
// stored order and the entries handed to the menu. A test seeds the LastFiles section with
// StoreList, runs the update with a RecordingMenu, then reads the slots back with StoredList or
// looks at the recorded entries. The settings file is shared by the tests, so those that use it
// delete it before they start. The caption rule is checked on its own, without file or menu.
class RecordingMenu final : public RecentFilesMenu {
 public:
  void Rebuild(const std::vector<RecentMenuEntry>& entries) override { Entries = entries; }
  // The single entry with index -1 marks a menu that was never rebuilt. Without it, a rebuild with
  // an empty list would look the same as no rebuild.
  std::vector<RecentMenuEntry> Entries{{.Index = -1, .Caption = "not built"}};
};

void StoreList(const std::vector<std::string>& paths) {
  // Deleting the file first keeps slots of an earlier case from showing through a shorter list.
  // Keys count from 1, so paths[0] is stored under "1".
  std::remove(AppIniPath().c_str());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    WriteAppIni("LastFiles", std::to_string(i + 1), paths[i]);
  }
}

std::vector<std::string> StoredList() {
  std::vector<std::string> paths;
  // Reads all five slots, with "" for a missing one, so an After list must name five values even
  // when fewer are stored.
  for (int i = 1; i <= 5; ++i) paths.push_back(ReadAppIni("LastFiles", std::to_string(i), ""));
  return paths;
}

struct RecentCase {
  const char* Name;
  std::vector<std::string> Before;
  std::string Path;
  std::vector<std::string> After;
};

TEST(UpdateRecentFiles, OrderTable) {
  const RecentCase cases[] = {
      {.Name = "third moves first, fourth and fifth stay",
       .Before = {"/a", "/b", "/c", "/d", "/e"},
       .Path = "/c",
       .After = {"/c", "/a", "/b", "/d", "/e"}},
      {.Name = "other case at 3 moves up in the new form",
       .Before = {"/a", "/b", "/Song.QvCmp", "/d", "/e"},
       .Path = "/SONG.qvcmp",
       .After = {"/SONG.qvcmp", "/a", "/b", "/d", "/e"}},
      {.Name = "other case at 5 moves up in the new form",
       .Before = {"/a", "/b", "/c", "/d", "/Song"},
       .Path = "/song",
       .After = {"/song", "/a", "/b", "/c", "/d"}},
      {.Name = "other case at 1 keeps the stored form",
       .Before = {"/Song", "/b", "/c", "/d", "/e"},
       .Path = "/SONG",
       .After = {"/Song", "/b", "/c", "/d", "/e"}},
      {.Name = "a sixth path drops the fifth",
       .Before = {"/a", "/b", "/c", "/d", "/e"},
       .Path = "/f",
       .After = {"/f", "/a", "/b", "/c", "/d"}},
      {.Name = "into an empty list", .Before = {}, .Path = "/a", .After = {"/a", "", "", "", ""}},
      {.Name = "an empty path changes nothing",
       .Before = {"/a", "/b"},
       .Path = "",
       .After = {"/a", "/b", "", "", ""}},
  };
  for (const RecentCase& c : cases) {
    SCOPED_TRACE(c.Name);
    StoreList(c.Before);
    RecordingMenu menu;
    UpdateRecentFiles(c.Path, menu);
    EXPECT_EQ(StoredList(), c.After);
    std::vector<std::string> captions;
    for (const RecentMenuEntry& e : menu.Entries) captions.push_back(e.Caption);
    std::vector<std::string> expected;
    // Empty slots get no menu entry. The paths in the table are shorter than 38 characters, so
    // each caption equals its path.
    for (const std::string& p : c.After) {
      if (!p.empty()) expected.push_back(p);
    }
    EXPECT_EQ(captions, expected);
  }
  std::remove(AppIniPath().c_str());
}

TEST(UpdateRecentFiles, EmptyListLeavesThePlaceholder) {
  std::remove(AppIniPath().c_str());
  RecordingMenu menu;
  UpdateRecentFiles("", menu);
  // Holds only if Rebuild was called with an empty list, since the recorder starts with one entry.
  EXPECT_TRUE(menu.Entries.empty());
  // Only a refresh: no file written.
  EXPECT_EQ(std::fopen(AppIniPath().c_str(), "r"), nullptr);
}

TEST(UpdateRecentFiles, BlankEntriesAreSkippedAndIndexesKept) {
  StoreList({"/a", "   ", "/c"});
  RecordingMenu menu;
  UpdateRecentFiles("", menu);
  ASSERT_EQ(menu.Entries.size(), 2u);
  // Index is the slot number, not the place in the menu: with slot 2 blank, "/c" is the second
  // entry but keeps 3.
  EXPECT_EQ(menu.Entries[0].Index, 1);
  EXPECT_EQ(menu.Entries[1].Index, 3);
  std::remove(AppIniPath().c_str());
}

TEST(UpdateRecentFiles, LongPathsAreShortenedFrom38Characters) {
  const std::string p37 = "/home/user/music/songs/abcdefghij.xyz";  // 37 characters
  ASSERT_EQ(p37.size(), 37u);
  const std::string p38 = p37 + "z";
  EXPECT_EQ(RecentFileCaption(p37), p37);
  // The first 8 characters, "/home/us", become "/ho .. ", which is 7 long. The other 30 follow, so
  // 38 characters shrink to 37.
  EXPECT_EQ(RecentFileCaption(p38), "/ho .. " + p38.substr(8));
  EXPECT_EQ(RecentFileCaption(p38).size(), 37u);
}

}  // namespace
