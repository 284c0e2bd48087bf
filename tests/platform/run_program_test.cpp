// Starting another program: arguments reach it untouched, and its end is waited for.
#include "platform/run_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/common/scoped_temp_dir.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Runs real programs and judges them by their exit status and the files they leave. RunProgram
// takes the argument list and a time limit and gives back one number, the exit status or -1.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RunProgram, ArgumentsArriveAsTheyStandWithoutAShell) {
  ScopedTempDir dir;
  const std::string out = dir.Path() + "/args";
  const std::string trap = dir.Path() + "/touched";
  // The script writes each argument on a line of its own.
  const int status = RunProgram({"/bin/sh", "-c", "for a in \"$@\"; do echo \"$a\"; done > \"$0\"",
                                 out, "two words", "$(touch " + trap + ");", "", "*"},
                                10s);
  EXPECT_EQ(status, 0);
  // After -c and the script, sh takes the next argument, out, as $0, so "$@" starts at "two
  // words". The empty argument shows as a blank line and the star is not expanded to file names.
  EXPECT_EQ(ReadText(out), "two words\n$(touch " + trap + ");\n\n*\n");
  // The file would exist only if some shell had run the touch inside the argument.
  EXPECT_FALSE(access(trap.c_str(), F_OK) == 0);
}

TEST(RunProgram, ExitStatusOrMinusOne) {
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    int status;
  };
  const Case cases[] = {
      {.what = "exit 3", .argv = {"/bin/sh", "-c", "exit 3"}, .status = 3},
      {.what = "found on PATH", .argv = {"true"}, .status = 0},
      {.what = "missing program", .argv = {"no-such-program-anywhere"}, .status = -1},
      {.what = "no program", .argv = {}, .status = -1},
      {.what = "killed by a signal", .argv = {"/bin/sh", "-c", "kill -9 $$"}, .status = -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunProgram(c.argv, 10s), c.status);
  }
}

TEST(RunProgram, AProgramPastTheLimitIsEnded) {
  // The limit yields the same -1 as a program that is missing or killed by a signal.
  EXPECT_EQ(RunProgram({"sleep", "60"}, 50ms), -1);
}

TEST(RunProgram, OnlyTheStandardDescriptorsAreInherited) {
  ScopedTempDir dir;
  // Without O_CLOEXEC the descriptor would stay open across a plain exec, so RunProgram itself has
  // to keep it from the child.
  const int kept = open((dir.Path() + "/open").c_str(), O_CREAT | O_WRONLY, 0600);  // no CLOEXEC
  ASSERT_GE(kept, 3);
  const std::string probe = "test -e /proc/self/fd/" + std::to_string(kept);
  // test ends with 1 when the path does not exist, which here means that the descriptor is not
  // open in the child.
  EXPECT_EQ(RunProgram({"/bin/sh", "-c", probe}, 10s), 1);
  close(kept);
}

}  // namespace
