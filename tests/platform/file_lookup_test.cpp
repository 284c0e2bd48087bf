// File times and names found without regard to case.
#include "platform/file_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system_facts.h"
#include "tests/common/scoped_temp_dir.h"

using namespace platform;

namespace {

TEST(FindFileNoCase, ExactFirstOtherCaseThenNothingOutside) {
  ScopedTempDir dir;
  WriteTextFile(dir.File("Rock Beat.wav"), "x");
  WriteTextFile(dir.File("rock beat.WAV"), "y");
  EXPECT_EQ(FindFileNoCase(dir.Path(), "rock beat.WAV"), dir.File("rock beat.WAV"));
  EXPECT_NE(FindFileNoCase(dir.Path() + "/", "ROCK BEAT.wav"), "");
  EXPECT_EQ(FindFileNoCase(dir.Path(), "Jazz.wav"), "");
  WriteTextFile(dir.File("x.wav"), "z");
  const std::vector<std::string> names = {"../x.wav", "sub/x.wav", std::string("x.wav\0", 6), "",
                                          ".."};
  for (const std::string& name : names) {
    EXPECT_EQ(FindFileNoCase(dir.Path() + "/sub", name), "") << name;
  }
}

TEST(FileModifiedTime, OfAFileAndOfNone) {
  ScopedTempDir dir;
  WriteTextFile(dir.File("a"), "x");
  std::tm local{};
  EXPECT_TRUE(FileModifiedTime(dir.File("a"), local));
  EXPECT_GE(local.tm_year, 120);
  EXPECT_FALSE(FileModifiedTime(dir.File("b"), local));
}

TEST(SystemFacts, MemoryAndDisk) {
  const MemoryFacts memory = PhysicalMemory();
  EXPECT_GT(memory.TotalBytes, 0u);
  EXPECT_LE(memory.LoadPercent, 100);
  ScopedTempDir dir;
  EXPECT_GT(FreeDiskSpace(dir.Path()), 0u);
  EXPECT_EQ(FreeDiskSpace(dir.File("missing/folder")), 0u);
}

}  // namespace
