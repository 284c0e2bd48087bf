// Opening a target through xdg-open.
#include "platform/program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"

using namespace platform;

namespace {

// An xdg-open of the test's own first on PATH (or none at all), PATH restored afterwards.
class OpenWithShellTest : public ::testing::Test {
 protected:
  OpenWithShellTest() : old_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {}
  ~OpenWithShellTest() override { setenv("PATH", old_path_.c_str(), 1); }

  // The opener records its arguments and ends with status; PATH holds only the test's folder.
  void FakeOpener(int status) {
    const std::string script = dir_.File("xdg-open");
    WriteTextFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + Recorded() + "'\nexit " +
                              std::to_string(status) + "\n");
    chmod(script.c_str(), 0755);
    setenv("PATH", dir_.Path().c_str(), 1);
  }
  std::string Recorded() const { return dir_.File("args.txt"); }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  std::string old_path_;
};

TEST_F(OpenWithShellTest, TheTargetArrivesAsOneArgument) {
  FakeOpener(0);
  const std::string target = "/tmp/a file; rm -rf x $(echo no)";
  OpenWithShell(target);
  EXPECT_EQ(ReadTextFile(Recorded()), "1\n" + target + "\n");
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(OpenWithShellTest, OnlyAnOpenerThatCannotRunIsTold) {
  // The opener's own failure is its own to report.
  FakeOpener(4);
  OpenWithShell("https://example.org/");
  EXPECT_TRUE(sink_.Messages.empty());

  setenv("PATH", dir_.File("missing").c_str(), 1);
  OpenWithShell("mailto:help@example.org");
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Cannot run xdg-open to open mailto:help@example.org");
}

}  // namespace
