// The main window: its menu tree, the resolution hint, the resize rule, the status bar, the
// working-status display and the exit sequence.
#include "composer/shell/mother_frm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "composer/engine/local_mixer.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/status_bar.h"
#include "platform/ini_file.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/screen_size.h"
#include "playback/loop_setting.h"
#include "shared_windows/status_frm.h"
#include "tests/common/process_end.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/composer/shell/shell_test_env.h"
#include "tests/composer/skin/skin_test_store.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;

namespace {

// Builds a main window in each test except the resolution hint's, which calls a static method, and
// checks what the user would see or what reaches the settings file. The song globals, screen size
// and settings file are shared by the whole process, so SetUp resets them and loads the skin
// pictures before any window is made. Message boxes go to a recording sink that gives queued
// answers. Child windows are replaced by recording ones, which a test must uninstall before they
// go out of scope.
class MotherFrmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(AppIniPath().c_str());
    ui::SetScreenSize(QSize(1280, 1024));
    // The main window's load takes the skin picture store the build drew.
    LoadTestStore();
    Song_New(Song);
    SongChanged = false;
    SongFileName = "New.QvCmp";
    SongFilePath = "";
  }
  void TearDown() override {
    ui::SetFileDialogAnswerer({});
    std::remove(AppIniPath().c_str());
  }
  QtTestApp app;
  RecordingMessageSink messages;
};

TEST_F(MotherFrmTest, MenuTreeAsTheTable) {
  Mother_Frm window;
  window.Load();
  int items = 0;
  for (const MenuEntry& entry : MenuTable()) {
    // Entries without a name cannot be looked up by name, so they are passed over and not counted.
    if (!entry.Name[0]) continue;
    // Adds the entry's name and index to a failure message, since the same checks run for every
    // row of the table.
    SCOPED_TRACE(std::string(entry.Name) + "(" + std::to_string(entry.Index) + ")");
    QAction* item = window.Menus.Item(entry.Name, entry.Index);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->data().toInt(), entry.Index);
    // A caption of "-" marks a separator, which has no text worth comparing.
    if (std::string(entry.Caption) == "-") {
      EXPECT_TRUE(item->isSeparator());
    } else {
      EXPECT_EQ(item->text(), QString::fromUtf8(entry.Caption));
    }
    // The parent of the pop-up menus is left out here because the window hides it whatever the
    // table says. Its own check follows the loop.
    if (std::string(entry.Name) != "PopUpMenus_Mnu") {
      EXPECT_EQ(item->isVisible(), entry.Visible);
    }
    ++items;
  }
  // Guards against a table that is empty or cut short, with which the loop would pass having
  // checked little or nothing.
  EXPECT_GT(items, 120);
  // The pop-up menus are off the bar and reachable by name.
  EXPECT_FALSE(window.Menus.Item("PopUpMenus_Mnu")->isVisible());
  for (const char* name : {"Tune_Effect_Mnu", "Tune_Mnu", "TuneBlock_Mnu", "MusCycleList_Mnu",
                           "PlayTimeGrp_Mnu", "PlayTimeEdit_Mnu"}) {
    EXPECT_NE(window.Menus.Menu(name), nullptr) << name;
  }
  // In Qt menu text a doubled ampersand shows as one, where a single one would mark an access key.
  // text() returns the raw form.
  EXPECT_EQ(window.Menus.Item("Tune_EffectAdd_Mnu", 1)->text(), "Volume && Pan");
  EXPECT_FALSE(window.Menus.Item("SaveWavM_Mnu")->isVisible());
  EXPECT_FALSE(window.Menus.Item("EditAddPattern_Mnu")->isVisible());
  EXPECT_FALSE(window.Menus.Item("MusCycleList_Name_Mnu")->isEnabled());
  // No recent files: "None", shown and disabled.
  EXPECT_TRUE(window.Menus.Item("FileLastFilesMnu", 0)->isVisible());
  EXPECT_FALSE(window.Menus.Item("FileLastFilesMnu", 0)->isEnabled());
  // Loading alone must not start the play position or the tooltip timer.
  EXPECT_FALSE(window.PlayPosTimer->isActive());
  EXPECT_FALSE(window.BtnToolTipShowTimer->isActive());
  EXPECT_TRUE(window.grab().save(QDir::temp().filePath("Mother_Frm.png")));
}

TEST_F(MotherFrmTest, ResolutionHint) {
  // The argument is the screen width. At 800 the hint shows and "2" is stored; at 1280 nothing
  // shows and "0" is stored, so the message count stays at 1.
  Mother_Frm::ShowResolutionHint(800);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text,
            "Screen resolution may be set to 1024x768 or higher for better viewing");
  EXPECT_EQ(ReadAppIni("Misc", "ScrRes Tld", ""), "2");
  Mother_Frm::ShowResolutionHint(1280);
  EXPECT_EQ(ReadAppIni("Misc", "ScrRes Tld", ""), "0");
  EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST_F(MotherFrmTest, LoadNamesEachChildWindowInTheProgressWindowWhileItLoads) {
  CallLog log;
  QLineEdit* status_text = shared_windows::Status_Frm::Instance().Status_Txt;
  const auto status = [status_text] { return status_text->text().toStdString(); };
  std::vector<std::string> statuses;
  // textChanged fires only when the text really changes, so setting the same text twice would be
  // recorded once. The connection is kept because the progress window outlives this test while the
  // statuses list does not.
  const QMetaObject::Connection watch = QObject::connect(
      status_text, &QLineEdit::textChanged,
      [&statuses](const QString& text) { statuses.push_back(text.toStdString()); });
  std::string collection_status;
  std::string arrangement_status;
  std::string editor_status;
  // The maker runs at the moment the main window creates the child, so the text read inside it is
  // the one on show during that step. The two texts are captured apart from the list to prove they
  // were set before the creation and not after it.
  SetCollectionMaker([&] {
    collection_status = status();
    return std::make_unique<RecordingCollection>(log);
  });
  SetArrangementMaker([&] {
    arrangement_status = status();
    return std::make_unique<RecordingArrangement>(log);
  });
  RecordingCycleEditor editor(log);
  // The cycle editor is not built by a maker but installed ready-made, so its load hook takes the
  // reading. It is declared outside the inner block and so outlives the window that loads it.
  editor.OnLoad = [&] { editor_status = status(); };
  InstallCycleEditorChild(&editor);
  {
    Mother_Frm window;
    window.Load();
    EXPECT_EQ(collection_status, " Loading Collections Window");
    EXPECT_EQ(arrangement_status, " Loading Composer Window");
    EXPECT_EQ(editor_status, " Loading Track source Window");
    // The whole sequence in order. The leading spaces are part of the texts, and the final single
    // space blanks the line before the window hides.
    EXPECT_EQ(statuses,
              (std::vector<std::string>{" Loading Main Window", " Loading Images",
                                        " Loading Collections Window", " Loading Composer Window",
                                        " Loading Track source Window", " "}));
    EXPECT_FALSE(shared_windows::Status_Frm::Instance().isVisible());
  }
  // Everything that outlives the test lets go of its locals here: the connection writes to
  // statuses, the installed editor is a local object, the children write to log, and the makers
  // capture locals by reference. Skipping a step would leave a dangling pointer or reference for
  // the next test.
  QObject::disconnect(watch);
  InstallCycleEditorChild(nullptr);
  UnloadArrangementChild();
  UnloadCollectionChild();
  SetCollectionMaker({});
  SetArrangementMaker({});
}

TEST_F(MotherFrmTest, ResizeKeepsTheNormalWindowAtLeast600By400) {
  Mother_Frm window;
  window.show();
  // The sizes are in twips at 15 to the pixel: 5000 / 15 is 333 and 3000 / 15 is 200, both below
  // the least size of 600 by 400.
  window.resize(5000 / 15, 3000 / 15);
  // The window holds its least size when it handles the resize: wait for that, not for a time.
  for (int tries = 0; tries < 500 && window.size() != QSize(600, 400); ++tries) QTest::qWait(10);
  EXPECT_EQ(window.width(), 600);
  EXPECT_EQ(window.height(), 400);
  // The resize also leaves the button-position timer running.
  EXPECT_TRUE(window.BtnPosiTimer->isActive());
  window.resize(800, 500);
  // A size above the minimum is taken as it is, at once and without waiting.
  EXPECT_EQ(window.size(), QSize(800, 500));
}

TEST_F(MotherFrmTest, StatusBarTipsByPanel) {
  Mother_Frm window;
  window.resize(900, 600);
  window.show();
  StatusBar1& bar = *window.SBar1;
  const auto left = [&](const char* key) { return bar.Panel(key)->x(); };
  // A panel owns the pixels from its left edge up to, but not including, the one just past its
  // right edge. One pixel left of BeatTick still belongs to the first panel, and PlayPos's x plus
  // its width belongs to none and gives an empty tip.
  EXPECT_EQ(bar.TipAt(left("BeatTick") - 1),
            "When you move the mouse over any item, you can read about that item here");
  EXPECT_EQ(bar.TipAt(left("BeatTick")), "Shows mouse position ticks on the track");
  EXPECT_EQ(bar.TipAt(left("MinSec")), "Shows mouse position time on the track");
  EXPECT_EQ(bar.TipAt(left("PlayPos")), "Shows play position parameters of blocks on track");
  EXPECT_EQ(bar.TipAt(left("PlayPos") + bar.Panel("PlayPos")->width()), "");
  // A mouse move writes the tip into the first panel.
  QMouseEvent move(QEvent::MouseMove, QPointF(left("MinSec") + 1, 5), QPointF(), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers the event before it returns, so the panel text can be checked straight
  // away.
  QApplication::sendEvent(&bar, &move);
  EXPECT_EQ(bar.Panel("UserGuid")->text(), "Shows mouse position time on the track");
  EXPECT_EQ(bar.Panel("BeatTick")->text(), "00:00, (0000)");
  EXPECT_EQ(bar.Panel("PlayPos")->toolTip(), "Play pos. / Vol., Pan");
  // The children write the other panels and the working status through the main window.
  Children().Mother->SetPanelText("MinSec", "01.25");
  // Goes through the interface the child windows use rather than the window itself, to show that
  // both calls end in the same status bar and label.
  Children().Mother->SetWorkStatus("Mixing All", WorkStatusBall::RedGreen);
  EXPECT_EQ(bar.Panel("MinSec")->text(), "01.25");
  EXPECT_EQ(window.WorkStatLbl->text(), "Mixing All");
}

// Every working-status text shows whole beside its lamp, in bold; a long one in smaller type.
TEST_F(MotherFrmTest, EveryWorkingStatusTextShowsWhole) {
  Mother_Frm window;
  window.show();
  for (const char* text : {"Waiting", "Mixing Track", "Mixing All", "Ready", "Mixer Stopped"}) {
    SCOPED_TRACE(text);
    window.SetWorkStatus(text, WorkStatusBall::Red);
    const QLabel& label = *window.WorkStatLbl;
    // The text's width in the font now in use must fit the label, so a long text has to be set in
    // smaller type. The lower bound of 6 points keeps it readable.
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
    EXPECT_TRUE(label.font().bold());
    EXPECT_GE(label.font().pointSizeF(), 6);
  }
  window.StatusBackImg->grab().save(QDir::temp().filePath("mother_work_status_stopped.png"));
  window.SetWorkStatus("Ready", WorkStatusBall::Green);
  // The last text in the loop may have shrunk the type. A short text must bring back the full
  // size, which is taken from a fresh QLabel.
  EXPECT_EQ(window.WorkStatLbl->font().pointSizeF(), QLabel().font().pointSizeF());
}

TEST_F(MotherFrmTest, AReadoutPanelFitsItsLongestTextButKeepsItsDesignWidth) {
  Mother_Frm window;
  window.show();
  QLabel* panel = window.SBar1->Panel("BeatTick");
  // 1215 twips at design.
  window.FitPanel("BeatTick", "0:9, (9)");
  // 1215 / 15 gives 81 pixels, the least width however short the text is.
  EXPECT_EQ(panel->width(), 81);
  window.FitPanel("BeatTick", "100:199, (20000)");
  EXPECT_GT(panel->width(), 81);
  EXPECT_GE(panel->width(), QFontMetrics(panel->font()).horizontalAdvance("100:199, (20000)"));
  window.FitPanel("BeatTick", "0:9, (9)");
  // The panel shrinks again after a long text, but only back to its design width.
  EXPECT_EQ(panel->width(), 81);
}

TEST_F(MotherFrmTest, ReleaseOnTheWorkingStatusFocusesTheArrangement) {
  Mother_Frm window;
  window.show();
  CallLog log;
  RecordingArrangement tracks(log);
  InstallArrangementChild(&tracks);
  EXPECT_EQ(window.WorkStatLbl->text(), "Ready");
  EXPECT_EQ(window.WorkStatImg->size(), QSize(20, 20));
  EXPECT_EQ(window.WorkStatLbl->toolTip(), "Mixing process status");
  // The lamp image does not react. The label and the background beside it each pass the focus on,
  // hence exactly two entries in the log.
  QTest::mouseClick(window.WorkStatImg, Qt::LeftButton);
  EXPECT_TRUE(log.empty());
  QTest::mouseClick(window.WorkStatLbl, Qt::LeftButton);
  QTest::mouseClick(window.StatusBackImg, Qt::LeftButton, {}, QPoint(120, 2));
  EXPECT_EQ(log, (CallLog{"Arrangement.TakeFocus()", "Arrangement.TakeFocus()"}));
  // tracks is declared after window and so is destroyed first. Uninstalling it keeps the window
  // from reaching a dead child while it closes down.
  InstallArrangementChild(nullptr);
}

TEST_F(MotherFrmTest, ExitCancelledKeepsRunning) {
  Mother_Frm window;
  window.show();
  SongChanged = true;
  messages.Answers = {MsgAnswer::Cancel};
  // close() returns false when the window refuses the close event, so Cancel must leave it
  // visible.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text,
            "Current file New.QvCmp is changed.\nDo you want to save it before closing?");
  EXPECT_EQ(messages.Messages[0].Buttons, MsgButtons::YesNoCancel);
  // Button 3 of Yes, No and Cancel is Cancel, so pressing Enter without reading loses nothing.
  EXPECT_EQ(messages.Messages[0].DefaultButton, 3);

  // Yes on the untitled song: the save dialog, cancelled: still running, still changed.
  messages.Answers = {MsgAnswer::Yes};
  int dialogs = 0;
  ui::SetFileDialogAnswerer(
      [&](const ui::FileDialogRequest& request) -> std::optional<std::string> {
        ++dialogs;
        EXPECT_EQ(request.Title, "Select file name to Save Composer file");
        return std::nullopt;
      });
  EXPECT_FALSE(window.close());
  // Yes leads to exactly one save dialog. Cancelling that stops the exit as well, since going on
  // would throw away the song the user chose to keep.
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(SongChanged);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(MotherFrmTest, ExitWithNoWritesTheSettingsAndEndsTheServer) {
  ShellTestEnv env;
  Mother_Frm window;
  window.show();
  // Uses the mixer once so that a server process exists. Without one there would be nothing to see
  // ending.
  LocalMixer_Use().ResetAll();
  // The process id is read before closing, because LocalMixer is null afterwards.
  const pid_t server = env.ServerProcess();
  ASSERT_GT(server, 0);
  SongChanged = true;
  // Every path is different, so a value written under the wrong key would show.
  SongFilePath = "/songs/Mine.QvCmp";
  LastSongDir = "/songs";
  LastWaveDir = "/waves";
  LastOtherDir = "/other";
  LastSampleDir = "/samples";
  playback::LoopPlayOn = true;
  messages.Answers = {MsgAnswer::No};
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ReadAppIni("Path", "Last File Used", ""), "/songs/Mine.QvCmp");
  EXPECT_EQ(ReadAppIni("Path", "Last Song Dir", ""), "/songs");
  EXPECT_EQ(ReadAppIni("Path", "Last Wave Dir", ""), "/waves");
  EXPECT_EQ(ReadAppIni("Path", "Last Other Dir", ""), "/other");
  EXPECT_EQ(ReadAppIni("Path", "Last Sample Dir", ""), "/samples");
  EXPECT_EQ(ReadAppIni("Setting", "LoopON", ""), "1");
  EXPECT_EQ(LocalMixer, nullptr);
  // A null LocalMixer shows only that the program let go of the server, so the process itself is
  // checked too.
  EXPECT_TRUE(ProcessEnds(server));
  // SetUp does not reset this global, so it is put back here for the tests that follow.
  playback::LoopPlayOn = false;
}

}  // namespace
