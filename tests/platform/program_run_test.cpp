// Starting programs without a shell.
#include "platform/program_run.h"

#include <gtest/gtest.h>

#include "tests/common/scoped_temp_dir.h"

using namespace platform;

namespace {

// Runs real programs through RunProgram and reads back what they wrote and how they ended. printf
// repeats its format for each argument, so the bars in the output file show where one argument
// ends and the next begins.
TEST(RunProgram, ArgumentsArriveWholeAndTheStatusComesBack) {
  ScopedTempDir dir;
  const std::string out = dir.File("out.txt");
  const ProgramRun run = RunProgram({"printf", "%s|", "a b; rm -rf x", "$HOME"}, 10000, out);
  EXPECT_TRUE(run.Finished);
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(ReadTextFile(out), "a b; rm -rf x|$HOME|");
  EXPECT_EQ(RunProgram({"false"}, 10000).ExitStatus, 1);
  EXPECT_FALSE(RunProgram({"no-such-program-anywhere"}, 10000).Started);
}

TEST(RunProgram, AProgramPastTheLimitIsStopped) {
  // The program does start, so only Finished tells that it was cut off.
  const ProgramRun run = RunProgram({"sleep", "30"}, 100);
  EXPECT_TRUE(run.Started);
  EXPECT_FALSE(run.Finished);
}

}  // namespace
