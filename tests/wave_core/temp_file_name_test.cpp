// Temporary file names in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "tests/common/scoped_temp_dir.h"
#include "wave_core/temp_file_name.h"

using namespace platform;
using namespace wavecore;

namespace {

class TempFileNameTest : public testing::Test {
 protected:
  // TempFolder is shared by the whole program, so it must point at this test's own directory
  // before TempFileName runs. The slash is added because TempFolder ends in one, as the
  // InitTempFolder test below also expects.
  void SetUp() override { TempFolder = dir.Path() + "/"; }
  ScopedTempDir dir;
};

TEST_F(TempFileNameTest, FirstFreeNumber) {
  EXPECT_EQ(TempFileName("QvCmp"), dir.File("Tmp1.QvCmp"));
  EXPECT_FALSE(IsRegularFile(dir.File("Tmp1.QvCmp")));  // no file is made
}

TEST_F(TempFileNameTest, LeftoverFileIsDeletedAndItsNameReused) {
  WriteTextFile(dir.File("Tmp1.QvCol"), "left over");
  EXPECT_EQ(TempFileName("QvCol"), dir.File("Tmp1.QvCol"));
  EXPECT_FALSE(IsRegularFile(dir.File("Tmp1.QvCol")));
}

TEST_F(TempFileNameTest, NameThatCannotBeFreedMovesOn) {
  // Three folders take the first three names, two of them empty and the third holding another
  // folder. TempFileName passes over them and gives Tmp4, and even an empty folder is still there
  // afterwards.
  std::filesystem::create_directory(dir.File("Tmp1.QvCmp"));
  std::filesystem::create_directory(dir.File("Tmp2.QvCmp"));
  std::filesystem::create_directories(dir.File("Tmp3.QvCmp/inside"));
  EXPECT_EQ(TempFileName("QvCmp"), dir.File("Tmp4.QvCmp"));
  EXPECT_TRUE(IsFolder(dir.File("Tmp1.QvCmp")));
}

TEST(InitTempFolder, UsesThePrivateFolderEndingInASlash) {
  ScopedTempDir base;
  ::setenv("TMPDIR", base.Path().c_str(), 1);
  InitTempFolder();
  EXPECT_EQ(TempFolder, PrivateTempFolder() + "/");
  // When no private folder can be had, the program's folder stands in.
  std::filesystem::remove(PrivateTempFolder());
  // TempFolder still holds the private path from the first call. Without its slash it names the
  // folder just removed, and a plain file there keeps the folder from being made again.
  WriteTextFile(TempFolder.substr(0, TempFolder.size() - 1), "a file in the way");
  InitTempFolder();
  EXPECT_EQ(TempFolder, ProgramFolder() + "/");
  ::unsetenv("TMPDIR");
}

}  // namespace
