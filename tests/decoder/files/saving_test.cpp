// The save procedure: the steps it shows, the old file in the Trash, and failures that leave
// the old file and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "decoder/files/open_save_class.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/decoder/files/test_files.h"

namespace {

// Saves a one-instrument document through OpenSaveClass and checks the recorded progress calls,
// the files on disk and the trash folder. The fixture points XDG_DATA_HOME into its temporary
// folder, so whatever goes to the trash lands where the tests can look. The successful saves are
// compared with one full list of calls, in which only the trash step depends on whether a file was
// there before.
std::vector<std::string> SaveSteps(const std::string& path, bool old_file) {
  std::vector<std::string> steps = {"info: Saving Generator file " + path,
                                    "show",
                                    "status:  Opening file",
                                    "status:  Writing Header",
                                    "status:  Writing Data",
                                    "status:  Writing Footer",
                                    "status:  Closing file"};
  if (old_file) steps.push_back("status:  Sending old file to Recycle Bin");
  steps.push_back("status:  ");
  steps.push_back("hide");
  return steps;
}

// Counts the direct entries of a folder, not those of its subfolders. The folder must exist,
// because the iterator throws otherwise.
std::size_t FilesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class SavingTest : public ::testing::Test {
 protected:
  SavingTest() {
    ::setenv("XDG_DATA_HOME", dir_.File("share").c_str(), 1);
    // The save calls take only a path; the document comes from this global, so it is set afresh
    // for every test.
    Music = MusicOf({"graph"}, "", "saved");
  }
  ~SavingTest() override { ::unsetenv("XDG_DATA_HOME"); }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingProgressView progress_;
};

TEST_F(SavingTest, ANewNameHasNoTrashStep) {
  std::filesystem::create_directory(dir_.File("out"));
  const std::string path = dir_.File("out/new.qvins");
  OpenSaveClass files(progress_);
  ASSERT_TRUE(files.Save_MusicUser(path));
  EXPECT_EQ(progress_.Calls, SaveSteps(path, false));
  // Exactly one entry means that no working file stays beside the new one.
  EXPECT_EQ(FilesIn(dir_.File("out")), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("share/Trash")));
}

TEST_F(SavingTest, SavingOverAFileSendsTheOldOneToTheTrash) {
  const std::string path = dir_.File("old.QvGen");
  WriteTextFile(path, "the old file");
  OpenSaveClass files(progress_);
  ASSERT_TRUE(files.Save_Music(path));
  EXPECT_EQ(progress_.Calls, SaveSteps(path, true));
  EXPECT_EQ(ReadTextFile(dir_.File("share/Trash/files/old.QvGen")), "the old file");
  EXPECT_EQ(ReadTextFile(path).substr(0, 5), "QvGen");
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(SavingTest, AFailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
  // A folder that is a file cannot take the new file, even for the superuser.
  WriteTextFile(dir_.File("plain"), "x");
  OpenSaveClass files(progress_);
  EXPECT_FALSE(files.Save_Music(dir_.File("plain/a.QvGen")));
  // The progress window has to be hidden after a failure too.
  EXPECT_EQ(progress_.Calls.back(), "hide");

  // The superuser is not held back by folder permissions, so this part would fail for that user.
  if (::geteuid() != 0) {
    const std::string folder = dir_.File("locked");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/old.QvGen";
    WriteTextFile(path, "the old file");
    ::chmod(folder.c_str(), 0500);
    // Mode 0500 lets the folder be read and entered but allows no entry to be created, renamed or
    // deleted.
    EXPECT_FALSE(files.Save_Music(path));
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(ReadTextFile(path), "the old file");
    EXPECT_EQ(FilesIn(folder), 1u);
  }
  // Save_Generator works from TransferMusic, which must still hold its one instrument after the
  // failure.
  TransferMusic = Music;
  EXPECT_FALSE(files.Save_Generator(dir_.File("plain/b.QvGen")));
  EXPECT_EQ(TransferMusic.InstrumentCount, 1);
}

}  // namespace
