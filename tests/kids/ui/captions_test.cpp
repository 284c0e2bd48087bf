// The children's composer's main window caption as the window system shows it on a new song:
// "Totloom - [" + title + "]", nothing added to it.
#include <gtest/gtest.h>

#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/common/window_captions.h"

TEST(TotloomCaptions, TheWindowSystemShowsTheWindowsOwnCaption) {
  ScopedTempDir dir;
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  // The program keeps its settings and its libraries beside itself.
  const std::string programs = LinkedProgramsFolder(SuiteVariable("SUITE_BIN_DIR"), dir.Path());
  ASSERT_TRUE(display.Start(
      {programs + "/totloom"},
      {{"HOME", dir.Path()}, {"XDG_CONFIG_HOME", dir.File("config")}, {"SDL_AUDIODRIVER", "dummy"}},
      dir.File("totloom.log")));
  EXPECT_TRUE(display.WaitForCaption("Totloom - [Untitled]"))
      << "shown: " << testing::PrintToString(display.Captions()) << "\n"
      << ReadTextFile(dir.File("totloom.log"));
}
