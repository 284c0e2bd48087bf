// The main of every test program, so that each runs alone from any folder as it runs under ctest:
// windows on the offscreen platform, sound into nothing and the build's own folders, unless the
// caller's environment says otherwise; and a folder of its own for every test.
#include <gmock/gmock.h>

#include <cstdlib>

#include "tests/common/suite_variable.h"
#include "tests/common/test_folder.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The programs and scripts a test starts read them as well.
  for (const char* folder : {"SUITE_BIN_DIR", "SUITE_FIXTURES"}) {
    ::setenv(folder, SuiteVariable(folder).c_str(), 0);
  }
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new TestFolderListener);
  return RUN_ALL_TESTS();
}
