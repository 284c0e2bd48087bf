// Path splitting and folder making, on real folders in a temporary folder.
#include "platform/folder_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "tests/common/scoped_temp_dir.h"

using namespace platform;

namespace {

struct PathCase {
  const char* path;
  const char* expected;
};

TEST(FolderOfPath, DropsTheLastPart) {
  const PathCase cases[] = {
      {.path = "/a/b.ini", .expected = "/a"},
      {.path = "/a/b/", .expected = "/a/b"},
      {.path = "/a", .expected = "/"},
      {.path = "/", .expected = "/"},
      {.path = "rel/x.ogg", .expected = "rel"},
      {.path = "x.ogg", .expected = ""},
      {.path = "", .expected = ""},
      {.path = "/Upper/Case.Ini", .expected = "/Upper"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(FolderOfPath(c.path), c.expected) << c.path;
}

TEST(FileTitle, DropsFoldersAndTheLastExtension) {
  const PathCase cases[] = {
      {.path = "/Sets/Drums.qvins", .expected = "Drums"},
      {.path = "Drums.old.qvins", .expected = "Drums.old"},
      // The last "." of the whole path counts, even in a folder name.
      {.path = "/a.b/file", .expected = "a"},
      {.path = "/sets/file", .expected = "file"},
      {.path = "file", .expected = "file"},
      {.path = "", .expected = ""},
  };
  for (const PathCase& c : cases) EXPECT_EQ(FileTitle(c.path), c.expected) << c.path;
}

TEST(MakeFolderPath, CreatesEveryMissingParent) {
  ScopedTempDir dir;
  const std::string deeper = dir.File("New/Deeper");
  EXPECT_TRUE(MakeFolderPath(deeper));
  EXPECT_TRUE(IsFolder(dir.File("New")));
  EXPECT_TRUE(IsFolder(deeper));
  // A second call finds it there.
  EXPECT_TRUE(MakeFolderPath(deeper + "/"));
}

TEST(MakeFolderPath, AnExistingFileCountsAsThere) {
  ScopedTempDir dir;
  WriteTextFile(dir.File("taken"), "x");
  EXPECT_TRUE(MakeFolderPath(dir.File("taken")));
  EXPECT_TRUE(IsRegularFile(dir.File("taken")));
  // Beneath a file nothing can be made.
  EXPECT_FALSE(MakeFolderPath(dir.File("taken/sub")));
}

TEST(MakeFolderPath, FailsWhereNothingCanBeMade) {
  // A relative path whose top part is missing leads nowhere, like a missing drive.
  EXPECT_FALSE(MakeFolderPath("no-such-top-folder-for-decoder-tests"));
  EXPECT_FALSE(MakeFolderPath(""));
  ScopedTempDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0500), 0);
  if (::geteuid() != 0) {
    EXPECT_FALSE(MakeFolderPath(dir.File("locked/inner")));
  }
  ::chmod(dir.Path().c_str(), 0700);
}

}  // namespace
