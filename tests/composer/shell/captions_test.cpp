// The composer's captions as the window system shows them: the main window's and the song
// information dialog's at start-up on the sample song, nothing added to them.
#include <gtest/gtest.h>

#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/common/window_captions.h"

TEST(ComposerCaptions, TheWindowSystemShowsTheWindowsOwnCaptions) {
  ScopedTempDir dir;
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  // The composer writes its settings beside itself.
  const std::string programs = LinkedProgramsFolder(SuiteVariable("SUITE_BIN_DIR"), dir.Path());
  ASSERT_TRUE(display.Start(
      {programs + "/songloom"},
      {{"HOME", dir.Path()}, {"XDG_CONFIG_HOME", dir.File("config")}, {"SDL_AUDIODRIVER", "dummy"}},
      dir.File("songloom.log")));
  // The sample song asks for its information dialog when it opens.
  for (const char* caption : {"Songloom [Sample01.QvCmp] - [Tracks]", "Song Information"}) {
    EXPECT_TRUE(display.WaitForCaption(caption))
        << caption << "\nshown:\n"
        << testing::PrintToString(display.Captions()) << "\n"
        << ReadTextFile(dir.File("songloom.log"));
  }
}
