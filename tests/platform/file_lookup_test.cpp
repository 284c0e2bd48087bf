// File times and names found without regard to case.
#include "platform/file_lookup.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <string>
#include <thread>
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

// The processors a process may use are those of its affinity, not the machine's: a thread held
// to one processor counts one, and the others as many as the process was given.
TEST(SystemFacts, UsableProcessorsFollowTheAffinity) {
  cpu_set_t given;
  ASSERT_EQ(::sched_getaffinity(0, sizeof given, &given), 0);
  EXPECT_EQ(UsableProcessors(), CPU_COUNT(&given));
  int first = 0;
  while (!CPU_ISSET(first, &given)) ++first;
  int32_t held_to_one = 0;
  // Affinity set for one thread of its own, so the rest of the test program keeps its own.
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (::sched_setaffinity(0, sizeof one, &one) == 0) held_to_one = UsableProcessors();
  }).join();
  EXPECT_EQ(held_to_one, 1);
  EXPECT_EQ(UsableProcessors(), CPU_COUNT(&given));
}

}  // namespace
