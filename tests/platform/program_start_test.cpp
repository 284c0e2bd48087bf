// Opening a target through xdg-open.
#include "platform/program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/common/scoped_temp_dir.h"

using namespace platform;

namespace {

TEST(OpenWithShell, TheTargetArrivesAsOneArgument) {
  ScopedTempDir dir;
  const std::string record = dir.File("args.txt");
  const std::string script = dir.File("xdg-open");
  WriteTextFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + "'\n");
  chmod(script.c_str(), 0755);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.Path() + ":" + old_path).c_str(), 1);

  const std::string target = "/tmp/a file; rm -rf x $(echo no)";
  OpenWithShell(target);
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ(ReadTextFile(record), "1\n" + target + "\n");
}

}  // namespace
