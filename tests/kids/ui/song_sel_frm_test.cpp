// The song chooser as a real window: its two modes, the list, OK by mode, Copy, Delete and
// Rename with their refusals and errors, and the export of the open song as WAVE and WMA files.
#include "kids/ui/song_sel_frm.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_library.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wma_export.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/run_program.h"
#include "platform/ui/file_dialog.h"
#include "tests/common/suite_variable.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// Fixture for a form that is driven through its own widgets. A test makes song files, builds a
// chooser with Chooser(), clicks, and then reads SongChosen, ChosenSongName and the recorded
// dialogs. CurSong is shared state, so a test that depends on the open song's title sets it before
// building the chooser.
class SongSelFrmTest : public KidsUiTest {
 protected:
  SongSelFrmTest() {
    // The folder must exist before Song() runs: an ofstream creates no directories, and Song()
    // does not check whether its write succeeded.
    platform::MakeFolderPath(SongsFolder);
    SetMainWindowView(&OpenMainWindow());
  }
  // Both hooks live outside the fixture and would carry over into the next test. This body runs
  // before the base class is destroyed, so they are cleared while the window the base owns still
  // exists.
  ~SongSelFrmTest() override {
    platform::ui::SetFileDialogAnswerer(nullptr);
    SetMainWindowView(nullptr);
  }

  // The content is just the name, not a real song. That is enough for listing, copying, renaming
  // and deleting, and it lets a test tell which file a copy came from. The temporary stream closes
  // at the end of the statement, so the file is complete on return.
  static void Song(const std::string& name) {
    std::ofstream(SongsFolder + name + ".QvSng") << name;
  }
  // A chooser in the mode, prepared as the main window prepares it.
  std::unique_ptr<SongSelFrm> Chooser(int32_t mode) {
    // The form has the main window as Qt parent but is owned by the returned pointer. The test's
    // local goes first and takes itself off the parent's child list, so it is not deleted twice.
    auto chooser = std::make_unique<SongSelFrm>(window_.get());
    chooser->InitilizeThisWindow(mode);
    if (mode == kSaveMode) chooser->SongNameTxt->setText(QString::fromStdString(CurSong.Title));
    // Cleared last, so a true value seen later can only come from what the test did.
    chooser->SongChosen = false;
    return chooser;
  }
  // Texts in row order, so comparing with a list checks the sorting too.
  static QStringList Items(const SongSelFrm& chooser) {
    QStringList items;
    for (int i = 0; i < chooser.SngNmLst->count(); ++i) items << chooser.SngNmLst->item(i)->text();
    return items;
  }
  // Gives -1 when nothing is selected, because 0 is a valid row.
  static int SelectedRow(const SongSelFrm& chooser) {
    const QList<QListWidgetItem*> selected = chooser.SngNmLst->selectedItems();
    return selected.isEmpty() ? -1 : chooser.SngNmLst->row(selected.front());
  }
  // The name must be listed in exactly this case, as the first match is taken unchecked. Making
  // the item current also selects it, and the form then puts its text into SongNameTxt.
  static void Select(SongSelFrm& chooser, const QString& name) {
    chooser.SngNmLst->setCurrentItem(chooser.SngNmLst->findItems(name, Qt::MatchExactly)[0]);
  }

  // Answers the form's questions and records every dialog in Calls, which grows until a test
  // clears it. Unless a test sets YesNoAnswer to 1, questions are answered No.
  RecordingDialogs dialogs_;
};

TEST_F(SongSelFrmTest, TheModesAndAnEmptyFolder) {
  auto open = Chooser(kOpenMode);
  EXPECT_EQ(open->windowTitle(), " Open song");
  EXPECT_EQ(open->SngNmLst->geometry(), QRect(12, 56, 329, 257));
  EXPECT_EQ(open->ListTitleLbl->y(), 32);
  EXPECT_FALSE(open->SongNameTxt->isVisibleTo(open.get()));
  EXPECT_FALSE(open->SavWavBtn->isVisibleTo(open.get()));
  EXPECT_EQ(open->property("HelpContextID").toInt(), 230);
  EXPECT_EQ(Items(*open), QStringList{"No song found"});
  open->SngNmLst->setCurrentRow(0);  // the placeholder is no song
  // The row really is selected, so the four refusals below come from its being the placeholder and
  // not from a missing selection.
  EXPECT_EQ(SelectedRow(*open), 0);
  open->OkBtn->click();
  EXPECT_FALSE(open->SongChosen);
  for (QPushButton* button : {open->CopyBtn, open->DeleteBtn, open->RenameBtn}) button->click();
  EXPECT_EQ(dialogs_.Calls,
            (std::vector<std::string>{"ShowMessage: Song not selected. |  | Totloom",
                                      "ShowMessage: Select a song to copy |  | Totloom",
                                      "ShowMessage: Select a song to delete. |  | Totloom",
                                      "ShowMessage: Select a song to rename. |  | Totloom"}));

  auto save = Chooser(kSaveMode);
  EXPECT_EQ(save->windowTitle(), " Save song");
  EXPECT_EQ(save->SngNmLst->geometry(), QRect(12, 44, 329, 211));
  EXPECT_EQ(save->TextTitleLbl->text(), " Check the song name and Click OK to save");
  EXPECT_TRUE(save->SavWmaBtn->isVisibleTo(save.get()));
  EXPECT_EQ(save->property("HelpContextID").toInt(), 400);
  EXPECT_EQ(Items(*save), QStringList{" "});
  dialogs_.Calls.clear();
  // A name of blanks alone counts as no name.
  save->SongNameTxt->setText("  ");
  save->OkBtn->click();
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>{"ShowMessage: Please enter a song name. |  | Totloom"});
  // The dot is replaced as soon as the text changes, before OK, so the user sees the name that
  // will be chosen.
  save->SongNameTxt->setText("My.Song");
  EXPECT_EQ(save->SongNameTxt->text(), "My_Song");
  save->OkBtn->click();
  EXPECT_TRUE(save->SongChosen);
  EXPECT_EQ(save->ChosenSongName, "My_Song");
}

// A double-click on a song acts as OK: Open takes the song, Save asks as OK asks; on the
// placeholder it does nothing.
TEST_F(SongSelFrmTest, DoubleClickActsAsOk) {
  // Through the window system, which makes the second press a double-click.
  const auto double_click = [](SongSelFrm& chooser, int row) {
    // The press goes to the native window, which exists only once the form is shown, so callers
    // call show() first. A failed ASSERT here leaves the lambda only, not the test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QListWidget* list = chooser.SngNmLst;
    // visualItemRect is in viewport coordinates, while the event is sent to the whole window, so
    // the point has to be mapped.
    const QPoint at =
        list->viewport()->mapTo(&chooser, list->visualItemRect(list->item(row)).center());
    QTest::mouseDClick(chooser.windowHandle(), Qt::LeftButton, {}, at);
  };
  auto empty = Chooser(kOpenMode);
  empty->show();
  double_click(*empty, 0);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_TRUE(dialogs_.Calls.empty());

  for (const char* name : {"Alpha", "beta"}) Song(name);
  CurSong.Title = "Alpha";
  auto open = Chooser(kOpenMode);
  open->show();
  // The rows are sorted, Alpha then beta, so row 1 is beta.
  double_click(*open, 1);
  EXPECT_TRUE(open->SongChosen);
  EXPECT_EQ(open->ChosenSongName, "beta");
  EXPECT_FALSE(open->isVisible());

  auto save = Chooser(kSaveMode);
  save->show();
  // With No the form stays open and nothing is chosen, so the same double-click can be repeated
  // below with Yes.
  dialogs_.YesNoAnswer = 0;
  double_click(*save, 1);
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>{"AskYesNo: A song with this name already exists: beta"});
  EXPECT_FALSE(save->SongChosen);
  EXPECT_TRUE(save->isVisible());
  dialogs_.YesNoAnswer = 1;
  double_click(*save, 1);
  EXPECT_TRUE(save->SongChosen);
  EXPECT_EQ(save->ChosenSongName, "beta");
  // The open song's own title: no question.
  auto own = Chooser(kSaveMode);
  own->show();
  dialogs_.Calls.clear();
  // Row 0 is Alpha, which has a file but is also CurSong.Title, so saving over it needs no
  // consent.
  double_click(*own, 0);
  EXPECT_TRUE(own->SongChosen);
  EXPECT_EQ(own->ChosenSongName, "Alpha");
  EXPECT_TRUE(dialogs_.Calls.empty());
}

TEST_F(SongSelFrmTest, OpenPicksTheClickedSong) {
  // Created out of order, with a lowercase name in the middle: sorting by bytes would put beta
  // after Gamma, so the expected order shows that case is ignored.
  for (const char* name : {"beta", "Alpha", "Gamma"}) Song(name);
  auto chooser = Chooser(kOpenMode);
  EXPECT_EQ(Items(*chooser), (QStringList{"Alpha", "beta", "Gamma"}));
  Select(*chooser, "beta");
  EXPECT_EQ(chooser->SongNameTxt->text(), "beta");
  MoveMouse(chooser->OkBtn);
  EXPECT_EQ(window_->StatusLbl->text(), "Click Ok to open the selected song");
  chooser->OkBtn->click();
  EXPECT_TRUE(chooser->SongChosen);
  EXPECT_EQ(chooser->ChosenSongName, "beta");
}

TEST_F(SongSelFrmTest, SaveAsksBeforeOverwritingAnotherSong) {
  Song("Song");
  CurSong.Title = "Mine";
  auto chooser = Chooser(kSaveMode);
  // Differs from the file "Song" only in case and still counts as the same name. After Yes the
  // chosen name keeps the typed spelling.
  chooser->SongNameTxt->setText("song");
  chooser->OkBtn->click();  // No
  EXPECT_FALSE(chooser->SongChosen);
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>{"AskYesNo: A song with this name already exists: song"});
  dialogs_.YesNoAnswer = 1;
  chooser->OkBtn->click();
  EXPECT_TRUE(chooser->SongChosen);
  EXPECT_EQ(chooser->ChosenSongName, "song");

  dialogs_.Calls.clear();
  CurSong.Title = "Song";
  auto own = Chooser(kSaveMode);
  own->SongNameTxt->setText("SONG ");  // not trimmed
  own->SongNameTxt->setText("SONG");
  // "SONG" matches both the existing file and the open song's title when case is ignored. The
  // title match wins, so no question is asked.
  own->OkBtn->click();
  EXPECT_TRUE(own->SongChosen);
  EXPECT_TRUE(dialogs_.Calls.empty());
}

TEST_F(SongSelFrmTest, CopyCountsPastListedNamesInAnyCase) {
  for (const char* name : {"Beat", "Beat1", "beat2"}) Song(name);
  auto chooser = Chooser(kSaveMode);
  Select(*chooser, "Beat");
  // The number goes up until the name is free in any case: Beat1 is taken, Beat2 is taken by
  // beat2, so the copy becomes Beat3. The selection stays on the source.
  chooser->CopyBtn->click();
  EXPECT_EQ(Items(*chooser), (QStringList{"Beat", "Beat1", "beat2", "Beat3"}));
  EXPECT_EQ(SelectedRow(*chooser), 0);
  EXPECT_EQ(chooser->SongNameTxt->text(), "Beat");
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>{
                "ShowMessage: The song \"Beat\" | is copied to \"Beat3\" | Totloom"});
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(SongsFolder + "Beat3.QvSng", bytes));
  // Song() wrote the name as content, so these bytes show that the copy came from Beat and not
  // from Beat1 or beat2.
  EXPECT_EQ(bytes, "Beat");

  // Something that is no song in the copy's place: the error, the list as it was.
  ::mkdir((SongsFolder + "Beat4.QvSng").c_str(), 0700);
  // Names 1 to 3 are now listed, so the next copy aims at Beat4, where the directory makes the
  // file copy fail.
  Select(*chooser, "Beat");
  chooser->CopyBtn->click();
  ASSERT_EQ(sink_.Messages.size(), 1u);
  // rfind with position 0 tests for a prefix. The size check after it requires some further text
  // following the heading.
  EXPECT_EQ(sink_.Messages[0].Text.rfind("Error Copying file\n", 0), 0u);
  EXPECT_GT(sink_.Messages[0].Text.size(), std::string("Error Copying file\n").size());
  // Three original songs plus Beat3; the failed copy adds no row.
  EXPECT_EQ(Items(*chooser).size(), 4);
}

TEST_F(SongSelFrmTest, RenameRefusesListedNamesAndCleansTheName) {
  for (const char* name : {"Rain", "Sun"}) Song(name);
  CurSong.Title = "Rain";
  auto chooser = Chooser(kOpenMode);
  Select(*chooser, "Rain");
  // Only the case differs from the selected song's own name, yet it is refused: the check covers
  // all listed names, including the one being renamed.
  dialogs_.TextAnswer = "rain";
  chooser->RenameBtn->click();
  EXPECT_EQ(dialogs_.Calls,
            (std::vector<std::string>{"AskText: Enter the new name:",
                                      "ShowMessage: A song with this name already exists | rain | "
                                      "Rename Failed"}));
  // The colon becomes an underscore, as a typed name is cleaned too. "a_b" sorts before "Sun", so
  // the renamed song is at row 0 and stays selected.
  dialogs_.TextAnswer = "a:b";
  chooser->RenameBtn->click();
  EXPECT_EQ(Items(*chooser), (QStringList{"a_b", "Sun"}));
  EXPECT_EQ(SelectedRow(*chooser), 0);
  EXPECT_EQ(CurSong.Title, "Rain");  // the open song keeps its title
  dialogs_.TextAnswer = "";
  const size_t calls = dialogs_.Calls.size();
  chooser->RenameBtn->click();  // Cancel
  // An empty answer means Cancel: one more call for the question itself, and no refusal after it.
  EXPECT_EQ(dialogs_.Calls.size(), calls + 1);
  EXPECT_EQ(Items(*chooser), (QStringList{"a_b", "Sun"}));
}

TEST_F(SongSelFrmTest, NamesTooLongForAFileAreRefused) {
  // A file name holds 255 bytes: the name, ".QvSng" and the ending of the new file a save
  // writes beside it.
  const std::string longest(255 - 6 - 7, 'a');
  const std::string too_long =
      "ShowMessage: This song title is too long. | Please type a shorter name. | Totloom";
  Song("Rain");
  auto chooser = Chooser(kSaveMode);
  // The limit is 255 - 6 - 7 = 242 bytes, so this name of 243 is the shortest one refused.
  chooser->SongNameTxt->setText(QString::fromStdString(longest + "a"));
  chooser->OkBtn->click();
  EXPECT_FALSE(chooser->SongChosen);
  EXPECT_EQ(dialogs_.Calls, std::vector<std::string>{too_long});
  // Exactly 242 bytes must pass. The real save below then checks the limit against the file system
  // and not just against the form.
  chooser->SongNameTxt->setText(QString::fromStdString(longest));
  chooser->OkBtn->click();
  EXPECT_TRUE(chooser->SongChosen);
  // The longest name is one the song can be saved under.
  EXPECT_TRUE(OpenSaveClass().Save_Song(SongFilePath(chooser->ChosenSongName)).Ok);

  dialogs_.Calls.clear();
  auto renaming = Chooser(kOpenMode);
  Select(*renaming, "Rain");
  dialogs_.TextAnswer = longest + "a";
  // Rename has the same limit but can check only after the question, so two calls are recorded and
  // the song keeps its old name.
  renaming->RenameBtn->click();
  EXPECT_EQ(dialogs_.Calls, (std::vector<std::string>{"AskText: Enter the new name:", too_long}));
  EXPECT_TRUE(Items(*renaming).contains("Rain"));
}

TEST_F(SongSelFrmTest, DeletingTheLastSongLeavesThePlaceholder) {
  Song("Only");
  CurSong.Title = "Only";
  auto chooser = Chooser(kSaveMode);
  Select(*chooser, "Only");
  chooser->DeleteBtn->click();  // No
  EXPECT_TRUE(platform::IsRegularFile(SongsFolder + "Only.QvSng"));
  dialogs_.YesNoAnswer = 1;
  chooser->DeleteBtn->click();
  EXPECT_FALSE(platform::IsRegularFile(SongsFolder + "Only.QvSng"));
  EXPECT_EQ(Items(*chooser), QStringList{" "});
  // The placeholder comes back unselected. Deleting the open song's file also leaves CurSong.Title
  // as it was.
  EXPECT_EQ(SelectedRow(*chooser), -1);
  EXPECT_EQ(CurSong.Title, "Only");
  EXPECT_EQ(window_->StatusLbl->text(), "");
}

// Expects nothing itself: it shows both modes with the same three songs and passes each to Grab
// under its own name.
TEST_F(SongSelFrmTest, ChooserLooks) {
  for (const char* name : {"Rain on the roof", "Birthday", "Drums"}) Song(name);
  auto save = Chooser(kSaveMode);
  save->show();
  Grab(*save, "song_sel_save");
  auto open = Chooser(kOpenMode);
  open->show();
  Grab(*open, "song_sel_open");
}

// Adds what an export needs: an open song with sound, a title to propose as file name, the WMA
// library and a target folder.
class SongExportTest : public SongSelFrmTest {
 protected:
  SongExportTest() {
    MakeAudioSong();
    CurSong.Title = "Tune";
    const std::string bin = SuiteVariable("SUITE_BIN_DIR");
    wma_ = Soundhatch7Library_Load(bin + "/libsoundhatch7.so");
    // Only a raw pointer is handed over; wma_ keeps ownership. The destructor therefore resets it
    // in its body, before the members are destroyed.
    SetWmaLibrary(wma_.get());
    exports_ = folder_.File("exports");
    platform::MakeFolderPath(exports_);
  }
  ~SongExportTest() override { SetWmaLibrary(nullptr); }

  // Exports through the button with the dialog answered by the name in the exports folder (or
  // cancelled for an empty name); the request the dialog got.
  platform::ui::FileDialogRequest Export(QPushButton*(SongSelFrm::*button),
                                         const std::string& name) {
    platform::ui::FileDialogRequest asked;
    // Replaces the answerer of any earlier call. It captures this call's locals by reference,
    // which works because the click below runs it before Export returns. Returning nullopt stands
    // for Cancel.
    platform::ui::SetFileDialogAnswerer([&](const platform::ui::FileDialogRequest& request) {
      asked = request;
      return name.empty() ? std::nullopt : std::optional<std::string>(exports_ + "/" + name);
    });
    auto chooser = Chooser(kSaveMode);
    // Shown first, because a form never shown is not visible either and hidden_ would be true
    // without the export having closed it.
    chooser->show();
    (chooser.get()->*button)->click();
    hidden_ = !chooser->isVisible();
    return asked;
  }

  std::unique_ptr<WmaLibrary> wma_;
  std::string exports_;
  // Whether the last Export left the chooser closed. It is read before that chooser is destroyed.
  bool hidden_ = false;
};

TEST_F(SongExportTest, TheWaveFileEndsInWavAndEqualsTheSavedSongsRender) {
  // The answer has no extension, so the export has to add ".wav" itself. No folder is stored yet,
  // hence the empty InitDir.
  const platform::ui::FileDialogRequest first = Export(&SongSelFrm::SavWavBtn, "Tune");
  EXPECT_EQ(first.Title, "Please select a .wav file to save");
  EXPECT_EQ(first.FileName, "Tune.wav");
  EXPECT_EQ(first.InitDir, "");
  EXPECT_EQ(first.DefaultExt, "wav");
  EXPECT_TRUE(hidden_);
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>{"ShowMessage: Good! Your song is saved as audio (.wav) file | "
                                     "Tune.wav | Totloom"});
  EXPECT_EQ(ReadSetting("General", "WavFileSelPath", ""), exports_ + "/");
  // Exporting works from the open song in memory and does not save it to the songs folder.
  EXPECT_FALSE(platform::IsRegularFile(SongsFolder + "Tune.QvSng"));

  // The song saved afterwards renders to the same samples.
  ASSERT_TRUE(OpenSaveClass().Save_Song(SongsFolder + "Tune.QvSng").Ok);
  const std::string rendered = folder_.File("rendered.wav");
  const std::string kidstool = SuiteVariable("SUITE_BIN_DIR") + "/../tests/kidstool";
  // A separate process renders the saved file, so the comparison also covers saving and loading.
  // It must exit with 0 within a minute.
  ASSERT_EQ(platform::RunProgram({kidstool, "render", SongsFolder + "Tune.QvSng", rendered},
                                 std::chrono::minutes(1)),
            0);
  const WaveType exported = LoadWaveFile(exports_ + "/Tune.wav", false);
  // Without this, two empty waves would compare equal and pass.
  EXPECT_GT(exported.Length, 3000);
  EXPECT_EQ(exported, LoadWaveFile(rendered, false));

  // The extension's case does not matter; another extension gets ".wav" after it; the next
  // dialog, of either kind, opens in the same folder.
  EXPECT_EQ(Export(&SongSelFrm::SavWavBtn, "Loud.WAV").InitDir, exports_ + "/");
  EXPECT_TRUE(platform::IsRegularFile(exports_ + "/Loud.WAV"));
  // An unknown extension is kept and extended, not replaced: Tune.mp3 becomes Tune.mp3.wav.
  Export(&SongSelFrm::SavWavBtn, "Tune.mp3");
  EXPECT_TRUE(platform::IsRegularFile(exports_ + "/Tune.mp3.wav"));
  // Cancelled, since only the request matters: the WMA dialog starts from the folder the WAVE
  // export stored.
  EXPECT_EQ(Export(&SongSelFrm::SavWmaBtn, "").InitDir, exports_ + "/");
}

TEST_F(SongExportTest, CancelKeepsTheFolderAndTheChooser) {
  // A preset value makes it visible if Cancel were to overwrite or clear the setting. The folder
  // need not exist.
  WriteSetting("General", "WavFileSelPath", "/kept/");
  Export(&SongSelFrm::SavWavBtn, "");
  EXPECT_FALSE(hidden_);
  EXPECT_EQ(ReadSetting("General", "WavFileSelPath", ""), "/kept/");
  EXPECT_TRUE(dialogs_.Calls.empty());
  EXPECT_EQ(window_->StatusLbl->text(), "");
}

TEST_F(SongExportTest, TheWmaFileHoldsTheSongAsWindowsMediaAudio) {
  const platform::ui::FileDialogRequest request = Export(&SongSelFrm::SavWmaBtn, "Tune");
  EXPECT_EQ(request.Title, "Please select a WMA file name to save");
  EXPECT_EQ(request.FileName, "Tune.wma");
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>{"ShowMessage: Good! Your song is saved as audio (.wma) file | "
                                     "Tune.wma | Totloom"});
  const std::string probe = folder_.File("probe.txt");
  // With these options ffprobe prints bare key=value lines. The output goes to a file because
  // std::system returns only a status, and the quotes keep paths with spaces whole.
  const std::string command =
      "ffprobe -v error -show_entries stream=codec_name,sample_rate,channels "
      "-of default=noprint_wrappers=1 '" +
      exports_ + "/Tune.wma' > '" + probe + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string facts;
  ASSERT_TRUE(platform::ReadWholeFile(probe, facts));
  // The exact match also rules out a second stream, which would add further lines.
  EXPECT_EQ(facts, "codec_name=wmav2\nsample_rate=44100\nchannels=2\n");
}

}  // namespace
