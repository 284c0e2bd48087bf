// The Track and play-position menus, the play-position timer and the Help menu: item to call.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>

#include "composer/engine/local_mixer.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song_new.h"
#include "composer/shell/about_frm.h"
#include "composer/shell/mother_frm.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/ui/screen_size.h"
#include "playback/play_state.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/composer/shell/shell_test_env.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;

namespace {

// Drives the main window's menus, play-position timer and Help menu, and checks what each one sets
// off. Recording windows stand in for the child windows and write the calls they receive to one
// shared log as text, so the tests compare strings, often after clearing the log. Errors meant for
// the user land in a recording sink instead of a dialog. The play state, play kind and mixer are
// globals that outlive a test, so the tests that change them put them back at the end.
class Menus : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse. The Qt application has to exist
  // before the first widget, and the sink and recording windows outlast the main window that
  // reports to them.
  QtTestApp app;
  RecordingMessageSink messages;
  RecordingWindows windows;
  Mother_Frm window;
};

TEST_F(Menus, ContextMenuItemsMakeTheirOneCall) {
  struct Case {
    const char* Name;
    // A number of 0 or more comes back as the last argument of the expected call: 60 on the volume
    // item gives PlayAt_Edit(1,60). Rows with -1 expect a fixed argument or none.
    int16_t Index;
    const char* Call;
  } cases[] = {
      {.Name = "EditEditTrack_Mnu",
       .Index = -1,
       .Call = "Arrangement.EditCurrentTrackMusicCycle()"},
      {.Name = "EditAddPattern_Mnu", .Index = -1, .Call = "CycleEditor.TuneAdd(1)"},
      {.Name = "EditSelect_Mnu", .Index = 1, .Call = "Arrangement.TrackSelectAllOrNone(1)"},
      {.Name = "MusCycleList_PlayRange_Mnu", .Index = -1, .Call = "Arrangement.PlayTrackRange()"},
      {.Name = "PlayTimeGrp_Vol_Mnu", .Index = 0, .Call = "Arrangement.PlayAt_Edit(1,0)"},
      {.Name = "PlayTimeGrp_Vol_Mnu", .Index = 60, .Call = "Arrangement.PlayAt_Edit(1,60)"},
      {.Name = "PlayTimeGrp_Side_Mnu", .Index = 200, .Call = "Arrangement.PlayAt_Edit(2,200)"},
      {.Name = "PlayTimeGrp_Side_Mnu", .Index = 130, .Call = "Arrangement.PlayAt_Edit(2,130)"},
      {.Name = "PlayTimeGrp_Delay_Mnu", .Index = -1, .Call = "Arrangement.PlayAt_Edit(3,0)"},
      {.Name = "PlayTimeGrp_Delete_Mnu", .Index = -1, .Call = "Arrangement.PlayAt_Edit(4,0)"},
      {.Name = "PlayTimeGrp_Add_Mnu", .Index = -1, .Call = "Arrangement.PlayAt_Edit(5,0)"},
      {.Name = "PlayTimeEdit2_Mnu", .Index = 42, .Call = "Arrangement.PlayAt_EditRange(42)"},
      {.Name = "PlayTimeEdit2_Mnu", .Index = 11, .Call = "Arrangement.PlayAt_EditRange(11)"},
  };
  for (const Case& c : cases) {
    windows.Log.clear();
    window.Menus.Item(c.Name, c.Index)->trigger();
    // The whole log is compared, so a second, unwanted call fails the case as much as a wrong one.
    EXPECT_EQ(windows.Log, CallLog{c.Call}) << c.Name << " " << c.Index;
  }
}

// A command that reaches a mixing server that has gone shows why and ends there; the program
// goes on.
TEST_F(Menus, TrackCommandsOfAGoneMixingServerShowWhy) {
  Song_New(Song);
  for (const char* name : {"EditAddTrack_Mnu", "MusCycleList_Add_Mnu"}) {
    // The command that finds the server gone shows why; a later one would start a new server.
    UseGoneMixer();
    messages.Messages.clear();
    // Only the Edit menu's item is looked up with an index, 0; the list's own item takes -1.
    QAction* item = window.Menus.Item(name, name[0] == 'E' ? 0 : -1);
    EXPECT_NO_THROW(item->trigger()) << name;
    ASSERT_EQ(messages.Messages.size(), 1u) << name;
    EXPECT_EQ(messages.Messages[0].Text, kGoneServerError) << name;
  }
  // The mixer is global, so the gone one is dropped here before another test can meet it.
  LocalMixer.reset();
}

TEST_F(Menus, EditCurrentTrackIsOfferedOnceBothWindowsAreThere) {
  QMenu* menu = window.Menus.Menu("Edit_Mnu");
  QAction* item = window.Menus.Item("EditEditTrack_Mnu");
  InstallCycleEditorChild(nullptr);
  // The enabled state is worked out when the menu is about to open. Emitting the signal by hand
  // runs that step without showing a menu, and it must be repeated after each change of child
  // window.
  emit menu->aboutToShow();
  EXPECT_FALSE(item->isEnabled());
  InstallCycleEditorChild(&windows.CycleEditor);
  emit menu->aboutToShow();
  EXPECT_TRUE(item->isEnabled());
}

TEST_F(Menus, PlayPosTimerFollowsThePlay) {
  struct Case {
    int32_t Kind;
    const char* Call;  // "" none
  } cases[] = {
      {.Kind = 1, .Call = "Collection.UpdatePlayPointer()"},
      {.Kind = 2, .Call = "CycleEditor.UpdateWavPlayPointer()"},
      {.Kind = 3, .Call = "CycleEditor.UpdatePatternPlayPointer()"},
      {.Kind = 4, .Call = "CycleEditor.UpdateTunPlayPointer()"},
      {.Kind = 5, .Call = "Arrangement.UpdatePlayPointer()"},
      {.Kind = 6, .Call = "Arrangement.UpdatePlayPointer()"},
  };
  // States 1 and 2 both count as playing and must move the same pointer. Kinds 5 and 6 share the
  // arrangement's pointer.
  for (int32_t state : {1, 2}) {
    for (const Case& c : cases) {
      playback::PlayState = state;
      PlayKind = c.Kind;
      windows.Log.clear();
      window.PlayPosTimer_Timer();
      EXPECT_EQ(windows.Log, CallLog{c.Call}) << state << " " << c.Kind;
    }
  }
  // A hidden collection window gets no pointer.
  windows.Collection.Visible = false;
  // The state is still 2 from the loop above, so the window's visibility is what differs from the
  // first case there.
  PlayKind = 1;
  windows.Log.clear();
  window.PlayPosTimer_Timer();
  EXPECT_TRUE(windows.Log.empty());
  // Paused: nothing, the timer runs on.
  window.PlayPosTimer->start();
  playback::PlayState = 3;
  window.PlayPosTimer_Timer();
  EXPECT_TRUE(windows.Log.empty());
  EXPECT_TRUE(window.PlayPosTimer->isActive());
  // Stopped: off, stopped buttons, both pointers' ends in order.
  playback::PlayState = 0;
  // The collection window is still hidden here, yet it is expected to get its ShowPlayState(0):
  // stopping reaches all three windows, whichever kind was playing.
  window.PlayPosTimer_Timer();
  EXPECT_FALSE(window.PlayPosTimer->isActive());
  const CallLog expected = {"Collection.ShowPlayState(0)", "CycleEditor.ShowPlayState(0)",
                            "Arrangement.ShowPlayState(0)", "Arrangement.UpdatePlayPointerEnd()",
                            "CycleEditor.UpdateTunPlayPointerEnd()"};
  EXPECT_EQ(windows.Log, expected);
  PlayKind = 0;
}

TEST_F(Menus, HelpItemsReachXdgOpenAndFiveDoesNothing) {
  ScopedTempDir dir;
  const std::string record = dir.File("args.txt");
  const std::string script = dir.File("xdg-open");
  WriteTextFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record + "'\n");
  std::system(("chmod 755 '" + script + "'").c_str());
  const std::string old_path = SuiteVariable("PATH");
  // The temporary folder goes first in PATH, so its script is found before an installed xdg-open.
  setenv("PATH", (dir.Path() + ":" + old_path).c_str(), 1);
  window.Help_Mnu_Click(12);
  window.Help_Mnu_Click(13);
  window.Help_Mnu_Click(22);
  window.Help_Mnu_Click(5);
  // The About box's link.
  QTimer::singleShot(0, [] {
    auto* about = dynamic_cast<About_Frm*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), " About Songloom");
    EXPECT_EQ(about->open_lbl->text(), "(Apr2007)");
    about->grab().save(QDir::temp().filePath("About_Frm.png"));
    // A left-button release inside the label, with no press before it, is enough to follow the
    // link.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(about->WebSiteLbl, &release);
    about->accept();
  });
  // The About box is modal and blocks this call. The callback queued above runs in the box's own
  // event loop, and its accept() lets the call return.
  window.Help_Mnu_Click(24);
  setenv("PATH", old_path.c_str(), 1);
  const std::string site = SONGLOOM_HOME_PAGE;
  // Four lines are expected: items 12, 13 and 22, then the About link. Item 5 leaves none.
  EXPECT_EQ(ReadTextFile(record),
            site + "/whats-new\n" + site + "\n" + ProgramFolder() + "/readme.txt\n" + site + "\n");
}

}  // namespace
