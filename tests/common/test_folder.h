// A folder of its own for every test: what a test writes (beside the program, into the temporary
// folder, into the user's settings or Trash) lands there and goes with it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/common/scoped_temp_dir.h"

// For the length of each test:
//  - the program's folder is <folder>/program, where the pictures the windows read beside their
//    program are links to those of the programs' folder;
//  - TMPDIR is <folder>/temp, XDG_CONFIG_HOME <folder>/config, XDG_DATA_HOME <folder>/data.
// When the test ends the whole folder is removed, and every environment variable is again as it
// was before the test (the next test of the program, run in the same process, starts as it would
// alone). With SUITE_SHOTS naming a folder, the PNG pictures left in the temporary folder (the
// tests' window grabs) are copied there first.
class TestFolderListener final : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& test) override;
  void OnTestEnd(const testing::TestInfo& test) override;

 private:
  std::unique_ptr<ScopedTempDir> folder_;
  std::vector<std::string> environment_;  // "NAME=value", as at the test's start
};
