// The song library's files, found without regard to letter case, and the song's e-mail through
// the real companion library with a recording xdg-email first on PATH.
#include "kids/engine/song_library.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kids/engine/process_values.h"
#include "kids/engine/render.h"
#include "kids/engine/song_mail.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wma_export.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/suite_variable.h"
#include "tests/kids/engine/kids_test_env.h"
#include "tests/kids/engine/recording_kids_views.h"

using namespace totloom;

namespace {

// Exercises the song library in a scratch folder, then mails songs through the loaded companion
// libraries to a shell script that records what it is given. Touch and Contents write and read the
// small files the checks compare. SongMailTest adds the mail set-up to SongLibraryTest: the script
// appends its arguments to a record file, and Arguments splits that file back into a list. PATH
// and the two library pointers belong to the whole process, so they are set before each mail test
// and put back after it.
void Touch(const std::string& path, const std::string& bytes = "song") {
  std::ofstream(path) << bytes;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SongLibraryTest : public ::testing::Test {
 protected:
  // The folder must be there first: Touch opens a stream, which creates a file but no folders, and
  // a failed open would go unnoticed.
  void SetUp() override { ASSERT_TRUE(platform::MakeFolderPath(SongsFolder)); }

  KidsTestFolder folder_;
  RecordingMessageSink sink_;
};

TEST_F(SongLibraryTest, ListedAlphabeticallyWithoutCase) {
  // Four entries must be left out: notes.txt has another ending, .QvSng has no name before the
  // ending, Zoo.QvSng.bak only contains it, and Folder.QvSng is a folder.
  for (const char* file : {"beat2.QvSng", "Beat.QvSng", "apple.qvsng", "Beat1.QVSNG", "notes.txt",
                           ".QvSng", "Zoo.QvSng.bak"}) {
    Touch(SongsFolder + file);
  }
  ::mkdir((SongsFolder + "Folder.QvSng").c_str(), 0700);
  // Plain byte order would put "Beat" and "Beat1" before "apple"; ignoring case puts "apple" first
  // and "beat2" last.
  EXPECT_EQ(ListSongNames(), (std::vector<std::string>{"apple", "Beat", "Beat1", "beat2"}));
}

TEST_F(SongLibraryTest, SongsFoundInAnyLetterCase) {
  Touch(SongsFolder + "Song.QvSng");
  // A file that exists is answered in its own spelling, not the one asked for.
  EXPECT_EQ(SongFilePath("song"), SongsFolder + "Song.QvSng");
  EXPECT_TRUE(SongFileExists("SONG"));
  // With no match the path is built from the name as asked, so a new song can be saved there.
  EXPECT_EQ(SongFilePath("Other"), SongsFolder + "Other.QvSng");
  EXPECT_FALSE(SongFileExists("Other"));
  // A new song's title passes over a saved "untitled" too.
  Touch(SongsFolder + "untitled.qvsng");
  NewSong();
  EXPECT_EQ(CurSong.Title, "Untitled 1");
}

TEST_F(SongLibraryTest, CopyAndRenameRefuseWhatIsInTheWay) {
  Touch(SongsFolder + "Song.QvSng", "the song's bytes");
  // The source is asked for as "song", so the copy must resolve it to Song.QvSng before reading.
  ASSERT_TRUE(CopySongFile("song", "Song1").Ok);
  EXPECT_EQ(Contents(SongsFolder + "Song1.QvSng"), "the song's bytes");
  ::mkdir((SongsFolder + "Song2.QvSng").c_str(), 0700);
  // A folder at the target path counts as in the way just as a file would, and the refusal carries
  // a reason.
  EXPECT_FALSE(CopySongFile("Song", "Song2").Reason.empty());
  EXPECT_FALSE(RenameSongFile("Song", "Song2").Reason.empty());
  // A refused rename must leave the source where it was.
  EXPECT_TRUE(platform::IsRegularFile(SongsFolder + "Song.QvSng"));
  ASSERT_TRUE(RenameSongFile("song1", "Tune").Ok);
  // Song1 is gone because it became Tune, and Song2 is missing because it is a folder.
  EXPECT_EQ(ListSongNames(), (std::vector<std::string>{"Song", "Tune"}));
}

class SongMailTest : public SongLibraryTest {
 protected:
  void SetUp() override {
    SongLibraryTest::SetUp();
    const std::string bin = SuiteVariable("SUITE_BIN_DIR");
    // The fixture owns both libraries, while the engine is handed plain pointers to them.
    wma_ = Soundhatch7Library_Load(bin + "/libsoundhatch7.so");
    SetWmaLibrary(wma_.get());
    mail_ = Soundhatch0Library_Load(bin + "/libsoundhatch0.so");
    SetMailLibrary(mail_.get());
    // The recording mail program: each argument followed by a NUL, its exit status asked for.
    const std::string tools = folder_.File("tools");
    ASSERT_TRUE(platform::MakeFolderPath(tools));
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is made executable.
    std::ofstream(tools + "/xdg-email")
        << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"" << Record()
        << "\"; done\nexit \"$(cat \"" << folder_.File("status") << "\")\"\n";
    ::chmod((tools + "/xdg-email").c_str(), 0755);
    // The script reads its exit status from this file on each run, so the file must hold a number
    // before the first mail.
    SetStatus(0);
    // The old PATH is kept for TearDown and also follows the tools folder, because the script
    // itself needs cat.
    old_path_ = SuiteVariable("PATH");
    ::setenv("PATH", (tools + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", old_path_.c_str(), 1);
    // The engine lets go of the libraries here, before the fixture's members are destroyed and
    // unload them.
    SetMailLibrary(nullptr);
    SetWmaLibrary(nullptr);
  }

  std::string Record() const { return folder_.File("mail.args"); }
  void SetStatus(int status) { std::ofstream(folder_.File("status")) << status; }
  // Cuts the record at each NUL, so arguments with spaces, line breaks or no text survive. "a",
  // NUL, "bc", NUL gives ends at 1 and 4, hence "a" and "bc". A record that was never written
  // reads as empty text and gives an empty list.
  std::vector<std::string> Arguments() const {
    std::vector<std::string> arguments;
    std::string text = Contents(Record());
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\0', at);
      arguments.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return arguments;
  }

  RecordingDialogs dialogs_;
  std::unique_ptr<WmaLibrary> wma_;
  std::unique_ptr<MailLibrary> mail_;
  std::string old_path_;
};

TEST_F(SongMailTest, SubjectAndBodyAsMailed) {
  MakeAudioSong();
  CurSong.Title = "Rain";
  CurSong.CreatedBy = "Ann";
  EmailSong(7, "https://example.org/mailed");
  const std::string wma = TempFolder + "/QvkTmp1.wma";
  // The body's lines reach xdg-email one to a line: it ends each with CR LF itself.
  EXPECT_EQ(Arguments(), (std::vector<std::string>{
                             "--subject", "Song i composed myself - Rain", "--body",
                             "Hi \n\nListen to this song \"Rain\" I composed with Totloom\n"
                             "https://example.org/mailed\n\nTalk to you later\nAnn",
                             "--attach", wma}));
  // The exported file stays after a successful mail.
  EXPECT_TRUE(platform::IsRegularFile(wma));
  EXPECT_TRUE(dialogs_.Calls.empty());

  CurSong.Title = "";
  CurSong.CreatedBy = "";
  EXPECT_EQ(SongMailSubject(CurSong), "Song i composed myself - ");
  // Asked directly, the body has CR LF line ends; the mailed text above has LF alone. Empty fields
  // leave their places empty rather than dropping the line.
  EXPECT_EQ(SongMailBody(CurSong, "p"),
            "Hi \r\n\r\nListen to this song \"\" I composed with Totloom\r\np\r\n\r\n"
            "Talk to you later\r\n");
}

TEST_F(SongMailTest, AFailedMailNamesTheFile) {
  MakeAudioSong();
  SetStatus(3);
  EmailSong(7, "p");
  const std::string wma = TempFolder + "/QvkTmp1.wma";
  // The script's exit status of 3 is what turns this mail into a failure, and the message must
  // name the file that is kept.
  EXPECT_EQ(
      dialogs_.Calls,
      (std::vector<std::string>{"ShowMessage: Failed to send email. Song is saved to file: | " +
                                wma + " | Totloom"}));
  EXPECT_TRUE(platform::IsRegularFile(wma));
}

TEST_F(SongMailTest, NothingPaintedMailsNothing) {
  NewSong();
  EmailSong(7, "p");
  EXPECT_FALSE(platform::IsRegularFile(TempFolder + "/QvkTmp1.wma"));
  // No record means that the mail program was never started, not merely that it was started
  // without an attachment.
  EXPECT_FALSE(platform::IsRegularFile(Record()));
  EXPECT_TRUE(dialogs_.Calls.empty());
  EXPECT_TRUE(sink_.Messages.empty());
}

}  // namespace
