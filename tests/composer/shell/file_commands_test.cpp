// The main window's file commands against a real mixing server, with recorded messages and
// answered file dialogs.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/song_info_frm.h"
#include "platform/ini_file.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/screen_size.h"
#include "shared_windows/status_frm.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/shell/shell_test_env.h"
#include "tests/platform/ui/qt_test_app.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_file.h"

using namespace songloom;
using namespace platform;
using namespace wavecore;

namespace {

namespace fs = std::filesystem;

// Calls the main window's New, Open, Merge, recent-file and Save methods directly and checks what
// each leaves in the song globals, the caption, the settings file and the recorded messages. The
// first argument picks the command: for OpenOrMergeOrRecentFile 1 opens, 2 merges and 3 takes a
// recent entry; for SaveOrSaveAsFile 0 is a plain save, 1 is Save As and 2 writes a wave. The song
// globals outlive a test, so SetUp puts them back each time. File dialogs never wait for a user:
// AnswerDialogs queues the replies, and it has to run before the command that asks.
class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recent-file list lives in this file. Left from an earlier test, it would break the
    // checks that expect an empty first entry.
    std::remove(AppIniPath().c_str());
    ui::SetScreenSize(QSize(1280, 1024));
    OutBits = 16;
    OutChannels = 2;
    OutSampleRate = 44100;
    Song_New(Song);
    Song.ShowInfoOnOpen = 0;
    SongChanged = false;
    SongFileName = "New.QvCmp";
    SongFilePath = "";
    OutputWaveName = "";
    LastSongDir = dir.Path();
    sample = dir.File("Sample.QvCmp");
    // The tests work on a copy because one of them deletes the file and saves over it. copy_file
    // throws if the source is missing, which fails the test here and not later in a confusing
    // place.
    fs::copy_file(SuiteVariable("SUITE_BIN_DIR") + "/Samples/Sample01.QvCmp", sample);
    window.show();
    // The sample song asks for its information at opening: closed at once.
    closer.setInterval(10);
    // A modal dialog runs its own event loop inside the command under test, so only something
    // driven by events, like this timer, can close it. The cast leaves other modal windows alone
    // and gives null when none is open.
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (auto* info = dynamic_cast<SongInfoFrm*>(QApplication::activeModalWidget()))
        info->reject();
    });
    closer.start();
  }
  void TearDown() override {
    // The installed answerer captures the fixture's this pointer, so it has to go before the
    // fixture does.
    ui::SetFileDialogAnswerer({});
    std::remove(AppIniPath().c_str());
  }

  // Answers the next dialogs with these paths in turn (std::nullopt cancels) and records them.
  void AnswerDialogs(std::vector<std::optional<std::string>> answers) {
    // Leftover answers are replaced and old requests dropped, so requests[0] is the first dialog
    // asked for after this call.
    answers_ = std::move(answers);
    requests.clear();
    ui::SetFileDialogAnswerer([this](const ui::FileDialogRequest& request) {
      requests.push_back(request);
      // Once the answers run out, further dialogs count as cancelled. The request is already
      // recorded by then, so an unexpected dialog still shows up in requests.
      if (answers_.empty()) return std::optional<std::string>();
      // The front answer is copied out before erase destroys it.
      auto answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    });
  }

  // Members are built from top to bottom and destroyed in reverse. The application object must
  // come before the window and the timer, since Qt widgets cannot exist without it, and the
  // temporary folder outlives the window.
  QtTestApp app;
  ShellTestEnv env;
  RecordingMessageSink messages;
  ScopedTempDir dir;
  std::string sample;
  Mother_Frm window;
  QTimer closer;
  std::vector<ui::FileDialogRequest> requests;

 private:
  std::vector<std::optional<std::string>> answers_;
};

TEST_F(FileCommands, NewQuietShowsNoSongInformation) {
  SongFileName = "Old.QvCmp";
  window.CreateNewSong(true);
  EXPECT_EQ(Song.ShowInfoOnOpen, 0);
  EXPECT_EQ(SongFileName, "New.QvCmp");
  EXPECT_EQ(window.windowTitle(), "Songloom [New.QvCmp]");
  EXPECT_TRUE(messages.Messages.empty());

  // Through the menu the new song's information shows.
  closer.stop();
  // With the closer stopped, only the callback below can dismiss the dialog, so the timer cannot
  // close it before its type has been noted.
  bool shown = false;
  WhenModalOpens([&shown](QWidget* modal) {
    shown = dynamic_cast<SongInfoFrm*>(modal) != nullptr;
    static_cast<QDialog*>(modal)->reject();
  });
  // This call blocks in the dialog's event loop until the callback rejects it, which is why the
  // callback is set up beforehand.
  window.CreateNewSong(false);
  EXPECT_TRUE(shown);
}

TEST_F(FileCommands, NewWithAFailingServerStillTakesTheNewName) {
  UseGoneMixer();
  SongFileName = "Old.QvCmp";
  SongFilePath = dir.File("Old.QvCmp");
  window.CreateNewSong(true);
  // The failure is reported once, and the new name, empty path and caption are in place all the
  // same: a server error does not bring the old song's name back. The size is asserted because the
  // next line indexes the list.
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, kGoneServerError);
  EXPECT_EQ(SongFileName, "New.QvCmp");
  EXPECT_EQ(SongFilePath, "");
  EXPECT_EQ(window.windowTitle(), "Songloom [New.QvCmp]");
  EXPECT_FALSE(SongChanged);
}

TEST_F(FileCommands, OpenWithAFailingServerNamesTheOpenedSong) {
  SongFileName = "Old.QvCmp";
  SongFilePath = dir.File("Old.QvCmp");
  UseGoneMixer();
  AnswerDialogs({sample});
  window.OpenOrMergeOrRecentFile(1, 0);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, kGoneServerError);
  EXPECT_EQ(messages.Messages[0].Title, "Open or Merge file Error");
  // The song counts as opened although the server failed: path, name and caption all move to the
  // new file. The progress window must be gone too, even on this failing way out.
  EXPECT_EQ(SongFilePath, sample);
  EXPECT_EQ(SongFileName, "Sample.QvCmp");
  EXPECT_EQ(window.windowTitle(), "Songloom [Sample.QvCmp]");
  EXPECT_FALSE(shared_windows::Status_Frm::Instance().isVisible());
}

TEST_F(FileCommands, MergeWithAFailingServerMarksTheSongChanged) {
  UseGoneMixer();
  AnswerDialogs({sample});
  window.OpenOrMergeOrRecentFile(2, 0);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Title, "Open or Merge file Error");
  // The merge has already altered the song in memory when the server fails, so the user must still
  // be asked to save it.
  EXPECT_TRUE(SongChanged);
}

TEST_F(FileCommands, OpenCancelledSaysNothing) {
  AnswerDialogs({std::nullopt});
  window.OpenOrMergeOrRecentFile(1, 0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Title, "Select File to open");
  EXPECT_EQ(requests[0].DefaultExt, "QvCmp");
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_EQ(SongFileName, "New.QvCmp");
}

TEST_F(FileCommands, OpenAWaveOrOtherFileIsRefused) {
  // Neither file is ever created, so the refusal rests on the name alone. The upper-case .WAV also
  // shows that the wave check does not depend on case. The two answers are used up in turn by the
  // two calls below.
  AnswerDialogs({dir.File("Drum.WAV"), dir.File("notes.txt")});
  window.OpenOrMergeOrRecentFile(1, 0);
  window.OpenOrMergeOrRecentFile(1, 0);
  ASSERT_EQ(messages.Messages.size(), 2u);
  EXPECT_EQ(messages.Messages[0].Text,
            "Can not open wave file directly\r\nYou can add .wav files in the instrument list "
            "under \"My Recording\"\r\nand then choose that in a Music cycle");
  EXPECT_EQ(messages.Messages[1].Text, "Can not open this file type");
}

TEST_F(FileCommands, OpenSaveAsAndSaveAgain) {
  AnswerDialogs({sample});
  window.OpenOrMergeOrRecentFile(1, 0);
  EXPECT_EQ(SongFilePath, sample);
  EXPECT_EQ(SongFileName, "Sample.QvCmp");
  EXPECT_EQ(window.windowTitle(), "Songloom [Sample.QvCmp]");
  EXPECT_FALSE(SongChanged);
  // A successful open puts the file's full path into the first recent entry.
  EXPECT_EQ(ReadAppIni("LastFiles", "1", ""), sample);

  // Save As with a name typed as ".QvC" writes ".QvCmp".
  SongChanged = true;
  AnswerDialogs({dir.File("Song.QvC")});
  window.SaveOrSaveAsFile(1);
  EXPECT_TRUE(fs::exists(dir.File("Song.QvCmp")));
  EXPECT_EQ(SongFileName, "Song.QvCmp");
  EXPECT_EQ(window.windowTitle(), "Songloom [Song.QvCmp]");
  EXPECT_FALSE(SongChanged);

  // A plain save afterwards asks nothing.
  requests.clear();
  window.SaveOrSaveAsFile(0);
  // A dialog here would have been recorded and then cancelled, as no answers are left. An empty
  // list therefore proves that the save went straight to Song.QvCmp.
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(FileCommands, NewQvCmpAlwaysAsks) {
  // The song still has its initial name and an empty path, so even a plain save needs a file name.
  // Cancelling must leave the changed mark set, or the edits could later be dropped without a
  // question.
  AnswerDialogs({std::nullopt});
  SongChanged = true;
  window.SaveOrSaveAsFile(0);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_TRUE(SongChanged);
}

TEST_F(FileCommands, RecentEntries) {
  WriteAppIni("LastFiles", "1", dir.File("Gone.QvCmp"));
  WriteAppIni("LastFiles", "2", sample);
  // The second argument is the number of the recent entry: 1 names a file that does not exist, 2
  // the real sample.
  window.OpenOrMergeOrRecentFile(3, 1);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "File not found");
  EXPECT_EQ(SongFileName, "New.QvCmp");

  // With edits, Open's question comes first; No keeps the song.
  SongChanged = true;
  messages.Answers = {MsgAnswer::No};
  window.OpenOrMergeOrRecentFile(3, 2);
  ASSERT_EQ(messages.Messages.size(), 2u);
  EXPECT_EQ(messages.Messages[1].Text,
            "Current file is changed.\nOpen another discarding changes?");
  EXPECT_EQ(SongFileName, "New.QvCmp");

  // Yes opens it; a plain save then rewrites the opened file, wherever LastSongDir points.
  messages.Answers = {MsgAnswer::Yes};
  window.OpenOrMergeOrRecentFile(3, 2);
  EXPECT_EQ(SongFilePath, sample);
  // A save that built its path from LastSongDir would now go elsewhere. With the opened file
  // removed as well, its reappearance can only come from the save.
  LastSongDir = dir.File("elsewhere");
  fs::remove(sample);
  SongChanged = true;
  window.SaveOrSaveAsFile(0);
  EXPECT_TRUE(fs::exists(sample));
  EXPECT_FALSE(fs::exists(dir.File("elsewhere")));
}

TEST_F(FileCommands, MergeKeepsPathAndCaptionAndMarksChanged) {
  const int16_t tracks = Song.TrackCount;
  SongFilePath = dir.File("Mine.QvCmp");
  SongFileName = "Mine.QvCmp";
  // The name was assigned straight to the globals, so the caption is refreshed by hand before the
  // merge is shown to leave it alone.
  window.ShowCaption();
  AnswerDialogs({sample});
  window.OpenOrMergeOrRecentFile(2, 0);
  EXPECT_EQ(requests[0].Title, "Select File to merge");
  EXPECT_EQ(requests[0].FileName, "New");
  // Merging adds the file's tracks to those already there, so the count must grow from the one
  // noted at the top.
  EXPECT_GT(Song.TrackCount, tracks);
  EXPECT_EQ(SongFileName, "Mine.QvCmp");
  EXPECT_EQ(window.windowTitle(), "Songloom [Mine.QvCmp]");
  EXPECT_TRUE(SongChanged);
}

TEST_F(FileCommands, ADamagedFileKeepsTheOldSong) {
  const std::string damaged = dir.File("Damaged.QvCmp");
  WriteTextFile(damaged, "not a song at all");
  SongFilePath = dir.File("Mine.QvCmp");
  SongFileName = "Mine.QvCmp";
  window.ShowCaption();
  const int16_t tracks = Song.TrackCount;
  AnswerDialogs({damaged});
  window.OpenOrMergeOrRecentFile(1, 0);
  EXPECT_FALSE(messages.Messages.empty());
  EXPECT_EQ(Song.TrackCount, tracks);
  EXPECT_EQ(SongFileName, "Mine.QvCmp");
  EXPECT_EQ(window.windowTitle(), "Songloom [Mine.QvCmp]");
  // A file that failed to load must not enter the recent list. The empty default comes back
  // because SetUp removed the settings file.
  EXPECT_EQ(ReadAppIni("LastFiles", "1", ""), "");
}

// The mixed total, once the server has summed every track.
LongLst WaitForTotal() {
  LongLst total;
  // Up to 6000 tries with 10 ms between them give the server about a minute. On a timeout the list
  // comes back with no samples, so the caller has to check Upper() before using it.
  for (int tries = 0; tries < 6000 && total.Upper() <= 0; ++tries) {
    int32_t from = 0;
    int32_t to = 0;
    LocalMixer->ExtractWavTotal(from, to, total);
    // qWait keeps handling events while it waits, which a plain sleep would not.
    if (total.Upper() <= 0) QTest::qWait(10);
  }
  return total;
}

TEST_F(FileCommands, SaveAsWavWritesTheMixedSong) {
  AnswerDialogs({sample});
  window.OpenOrMergeOrRecentFile(1, 0);
  // The total is fetched before saving because it is also the reference that the written file is
  // compared with.
  const LongLst total = WaitForTotal();
  ASSERT_GT(total.Upper(), 0);

  const std::string out = dir.File("Out.wav");
  AnswerDialogs({out});
  window.SaveOrSaveAsFile(2);
  EXPECT_EQ(requests[0].Title, "Select file name to Save Output Wave");
  EXPECT_EQ(requests[0].FileName, "Sample.Wav");
  EXPECT_EQ(OutputWaveName, out);
  const WaveType written = Wave_ReadFile(out, 0);
  WaveType expected = Wave_FromLongLst(total);
  // The reference may come back compacted. It is expanded so that Left and Right hold one value
  // per sample, as the loop below needs.
  if (expected.Compacted) Wave_Expand(expected);
  EXPECT_EQ(written.Bits, 16);
  EXPECT_EQ(written.Channels, 2);
  EXPECT_EQ(written.SampleRate, 44100);
  EXPECT_EQ(written.Length, expected.Length);
  int differences = 0;
  // Samples count from 1. The length check above does not stop the test when it fails, so the loop
  // is bounded by both lengths to stay inside the shorter wave.
  for (int32_t i = 1; i <= expected.Length && i <= written.Length; ++i) {
    // Each sample adds at most 1, whether one channel differs or both. Counting gives a single
    // failure in place of one for every sample.
    differences += written.Left[i] != expected.Left[i] || written.Right[i] != expected.Right[i];
  }
  EXPECT_EQ(differences, 0);

  // Cancelled: nothing, the name stays.
  AnswerDialogs({std::nullopt});
  window.SaveOrSaveAsFile(2);
  EXPECT_EQ(OutputWaveName, out);
}

}  // namespace
