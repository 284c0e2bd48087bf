// Existence, deletion, temporary names, name cleaning and library lookups.
#include "kids/engine/file_helpers.h"

#include <gtest/gtest.h>

#include "kids/engine/process_values.h"
#include "platform/files.h"
#include "tests/kids/engine/kids_test_env.h"

using namespace totloom;

namespace {

// Checks the file helpers against real files in a scratch folder. Each test makes its own
// KidsTestFolder, which points the engine's folder variables at that folder, so it must exist
// before a helper that depends on them is called.
TEST(MakeTempFileName, TakesTheFirstFreeNumberAndClearsLeftovers) {
  KidsTestFolder folder;
  WriteTextFile(folder.File("QvkTmp1.wav"), "1");
  WriteTextFile(folder.File("QvkTmp2.wav"), "2");
  EXPECT_EQ(MakeTempFileName("wav"), folder.File("QvkTmp3.wav"));
  EXPECT_FALSE(platform::IsRegularFile(folder.File("QvkTmp1.wav")));
  EXPECT_FALSE(platform::IsRegularFile(folder.File("QvkTmp2.wav")));
  // The call hands out a name without creating the file.
  EXPECT_FALSE(platform::IsRegularFile(folder.File("QvkTmp3.wav")));
}

TEST(FileHelpers, NamesAndBlankPaths) {
  // Nine different characters become underscores, the dot among them, so an extension would be
  // altered too; the bar stays.
  std::string name = "a.b/c:d*e?f\"g<h>i\\j|k";
  MakeValidFileName(name);
  EXPECT_EQ(name, "a_b_c_d_e_f_g_h_i_j|k");
  EXPECT_FALSE(FileExists("   "));
  EXPECT_FALSE(FileExists(""));
  // Deleting a blank path counts as success.
  EXPECT_TRUE(DeleteFileIfExists(""));
  KidsTestFolder folder;
  EXPECT_FALSE(FileExists(folder.Path()));  // a folder is no file
  WriteTextFile(folder.File("x"), "x");
  EXPECT_TRUE(FileExists(folder.File("x")));
  EXPECT_TRUE(DeleteFileIfExists(folder.File("x")));
  EXPECT_FALSE(FileExists(folder.File("x")));
}

TEST(FileHelpers, StampsAndLibraryFiles) {
  KidsTestFolder folder;
  WriteTextFile(folder.File("Rock.wav"), "x");
  const std::string stamp = FileStampText(folder.File("Rock.wav"));
  // The size is asserted first because the next checks index into the text.
  ASSERT_EQ(stamp.size(), 19u);  // mm/dd/yyyy,hh:mm:ss
  EXPECT_EQ(stamp[2], '/');
  EXPECT_EQ(stamp[10], ',');
  EXPECT_EQ(FileStampText(folder.File("none")), "");
  // The lookup ignores case and returns the name as it is spelled on disk.
  EXPECT_EQ(LibraryFile(folder.Path() + "/", "rock", ".wav"), folder.File("Rock.wav"));
  EXPECT_EQ(LibraryFile(folder.Path() + "/", "../" + folder.Path() + "/Rock", ".wav"), "");
  EXPECT_EQ(LibraryFile(folder.Path() + "/", "", ".wav"), "");
}

}  // namespace
