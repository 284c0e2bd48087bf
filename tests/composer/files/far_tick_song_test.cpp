// The sample song with a play position far into the song, rendered by songtool as the composer
// and its mixing server render it: the total it cannot hold is reported once, with status 1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "composer/files/open_save_class.h"
#include "platform/files.h"
#include "platform/run_program.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"

using namespace platform;
using namespace songloom;

namespace {

using namespace std::chrono_literals;

// Runs songtool with its standard error in the file; its exit status.
int RunSongtool(const std::vector<std::string>& arguments, const std::string& errors) {
  const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int kept = ::dup(STDERR_FILENO);
  ::dup2(file, STDERR_FILENO);
  std::vector<std::string> argv{SONGTOOL};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const int status = RunProgram(argv, 300s);
  ::dup2(kept, STDERR_FILENO);
  ::close(kept);
  ::close(file);
  return status;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// At tick 1 160 000 the song's total passes what one reply carries; at 2 200 000 the track's
// own render passes what a WAVE file holds. Either way the song says "Out of memory" once.
TEST(FarTickSong, SaysOutOfMemoryOnceAndExitsOne) {
  for (const int32_t tick : {1'160'000, 2'200'000}) {
    SCOPED_TRACE(tick);
    ScopedTempDir dir;
    RecordingProgressView progress;
    ASSERT_TRUE(OpenSaveClass(progress).Load_Song(SuiteVariable("SUITE_BIN_DIR") +
                                                  "/Samples/Sample01.QvCmp"));
    ASSERT_GE(Song.Tracks[1].PlayPosCount, 1);
    Song.Tracks[1].PlayPos[1].PosTicks = tick;
    const std::string song = dir.File("far.QvCmp");
    ASSERT_TRUE(OpenSaveClass(progress).Save_Song(song));

    const std::string errors = dir.File("errors.txt");
    const std::string wave = dir.File("far.wav");
    EXPECT_EQ(RunSongtool({"render", song, "--song", wave}, errors), 1);
    std::string said;
    ReadWholeFile(errors, said);
    EXPECT_EQ(Count(said, "Out of memory"), 1) << said;
    // Beside the progress of opening the song, one message.
    EXPECT_EQ(Count(said, "songtool:"), 1) << said;
    EXPECT_FALSE(IsRegularFile(wave));
  }
}

}  // namespace
