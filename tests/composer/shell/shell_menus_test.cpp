// The pattern, block, effect and view menus and the items that open the shell's dialogs and the
// instrument list: each item's one call on the child windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <cstdio>

#include "composer/engine/collection.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/engine/tune_block_delete.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/options_frm.h"
#include "composer/shell/song_info_frm.h"
#include "composer/shell/song_time_frm.h"
#include "platform/ini_file.h"
#include "platform/ui/screen_size.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;

namespace {

// Triggers the menu items of a Mother_Frm and checks what each one causes: calls logged by the
// recording child windows, changes to the global Song and Collection, messages, or a modal dialog.
// SetUp gives each test a fresh song with track 2 current, no settings file and an empty log. A
// test then sets the globals its item depends on, calls Trigger with the item's name and index,
// and compares the results. The items take their input from those globals or from the index, so
// they must be set before the trigger.
class ShellMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(AppIniPath().c_str());
    ui::SetScreenSize(QSize(1280, 1024));
    Song_New(Song);
    Song.CurTrack = 2;
    // SetUp runs after the members are built, so this drops whatever was logged while the window
    // and the song were being prepared.
    windows.Log.clear();
  }
  void TearDown() override { std::remove(AppIniPath().c_str()); }
  void Trigger(const char* name, int16_t index = -1) {
    QAction* item = window.Menus.Item(name, index);
    // ASSERT leaves only this helper: a missing item fails the test without a null call, but the
    // caller carries on with its next line.
    ASSERT_NE(item, nullptr) << name << index;
    item->trigger();
  }

  // The order of the members matters. Qt needs the application object before any widget is made,
  // so app comes first, and the recorders come after the window so that theirs is the last
  // installation. Destruction runs the other way round.
  QtTestApp app;
  RecordingMessageSink messages;
  Mother_Frm window;
  RecordingWindows windows;
};

TEST_F(ShellMenus, EachItemMakesItsOneCall) {
  struct Case {
    const char* Item;
    int16_t Index;
    const char* Call;  // "" for no call at all
  };
  // The argument is the item's index, except for TuneDelete_Mnu, which has none: its 3 is the
  // CurTune of track 2, set below.
  const Case cases[] = {
      {.Item = "Tune_EffectAdd_Mnu", .Index = 1, .Call = "Effects.Effect_Add(1)"},
      {.Item = "Tune_EffectAdd_Mnu", .Index = 2, .Call = "Effects.Effect_Add(2)"},
      {.Item = "Tune_EffectAdd_Mnu", .Index = 3, .Call = "Effects.Effect_Add(3)"},
      {.Item = "Tune_EffectAdd_Mnu", .Index = 4, .Call = "Effects.Effect_Add(4)"},
      {.Item = "Tune_EffectAdd_Mnu", .Index = 5, .Call = "Effects.Effect_Add(5)"},
      {.Item = "Tune_EffectAdd_Mnu", .Index = 100, .Call = "Effects.Effect_Add(100)"},
      {.Item = "Tune_EffectDelete_Mnu", .Index = -1, .Call = "Effects.Effect_Delete()"},
      {.Item = "Tune_EffectMove_Mnu", .Index = 1, .Call = "Effects.Effect_Move(1)"},
      {.Item = "Tune_EffectMove_Mnu", .Index = 2, .Call = "Effects.Effect_Move(2)"},
      {.Item = "Tune_EffectMove_Mnu", .Index = 3, .Call = "Effects.Effect_Move(3)"},
      {.Item = "Tune_EffectMove_Mnu", .Index = 4, .Call = "Effects.Effect_Move(4)"},
      {.Item = "TuneAdd_Mnu", .Index = 1, .Call = "CycleEditor.TuneAdd(1)"},
      {.Item = "TuneAdd_Mnu", .Index = 2, .Call = "CycleEditor.TuneAdd(2)"},
      {.Item = "TuneMove_Mnu", .Index = 1, .Call = "CycleEditor.TuneMove(1)"},
      {.Item = "TuneMove_Mnu", .Index = 2, .Call = "CycleEditor.TuneMove(2)"},
      {.Item = "TuneDelete_Mnu", .Index = -1, .Call = "CycleEditor.TuneDelete(3)"},
      {.Item = "TuneBlockPlay_Mnu", .Index = -1, .Call = ""},
      {.Item = "TuneBlockSource_Mnu", .Index = -1, .Call = ""},
      {.Item = "TuneBlockPitch_Mnu", .Index = -1, .Call = ""},
      {.Item = "TuneBlockVolume_Mnu", .Index = -1, .Call = ""},
      {.Item = "TuneBlockPan_Mnu", .Index = -1, .Call = ""},
      {.Item = "ViewZoom_Mnu", .Index = 0, .Call = "Arrangement.ZoomTrackDisplay(0)"},
      {.Item = "ViewZoom_Mnu", .Index = 1, .Call = "Arrangement.ZoomTrackDisplay(1)"},
      {.Item = "ViewSelect_Mnu", .Index = 0, .Call = "Arrangement.TrackSelectAllOrNone(0)"},
      {.Item = "ViewSelect_Mnu", .Index = 1, .Call = "Arrangement.TrackSelectAllOrNone(1)"},
  };
  // The pattern the editor made current before opening "Tune".
  Song.Tracks[2].CurTune = 3;
  // Copied after CurTune is set, so the comparison at the end shows only changes made by the
  // items.
  const SongType before = Song;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Item) + "(" + std::to_string(c.Index) + ")");
    windows.Log.clear();
    Trigger(c.Item, c.Index);
    // For "" the first character is the terminator, which counts as false, so the log must be
    // empty. Otherwise it must hold exactly the one line, and an extra call fails the case.
    EXPECT_EQ(windows.Log, c.Call[0] ? CallLog{c.Call} : CallLog{});
  }
  EXPECT_TRUE(Song == before);
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ShellMenus, TuneBlockDeleteOfAPatternsOnlyBlock) {
  // A reference into the global song, so the count read at the end is the one the menu item worked
  // on.
  TuneType& tune = Song.Tracks[Song.CurTrack].Tunes[1];
  tune.BlockCount = 1;
  // The item is triggered without an index; pattern and block are given in these two globals,
  // matching Tunes[1] above.
  DeleteTuneNo = 1;
  DeleteBlockNo = 1;
  Trigger("TuneBlockDelete_Mnu");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "Can not delete the last one.");
  EXPECT_EQ(tune.BlockCount, 1);
}

TEST_F(ShellMenus, InstrumentListStandAlone) {
  Collection.GroupCount = 2;
  // Groups are numbered from 1, so a size of 2 allows the indexes 1 and 2.
  Collection.Groups.Redim(2);
  Collection.Groups[1].CurItem = 4;
  Collection.Groups[2].CurItem = 5;
  Collection.CurrentGroup = 1;
  Song.MyRecordings.CurItem = 2;
  CollectionWindowState& state = windows.Collection.State();
  // Each field starts with a value other than its reset value, so a reset that is left out shows
  // up in the checks below.
  state.PreviousGroup = 3;
  state.PreviousFile = 3;
  state.SelectedGroup = 3;
  state.SelectedFile = 3;
  state.OkClicked = true;
  state.Collection_ModifiedAgain = true;
  state.FileForWhichOne = 2;
  // Both values are tried, because the save button has to follow DefaultListChanged: "(1)" in the
  // first pass and "(0)" in the second.
  for (bool changed : {true, false}) {
    state.DefaultListChanged = changed;
    windows.Log.clear();
    Trigger("ViewInstListMnu");
    EXPECT_EQ(windows.Log, (CallLog{"Collection.EnableSaveBtn" + Args({changed}),
                                    "Collection.RefreshCollections()", "Collection.ShowModal()"}));
  }
  EXPECT_EQ(state.PreviousGroup, 0);
  EXPECT_EQ(state.PreviousFile, 0);
  EXPECT_EQ(state.SelectedGroup, 0);
  EXPECT_EQ(state.SelectedFile, 0);
  EXPECT_FALSE(state.OkClicked);
  EXPECT_FALSE(state.Collection_ModifiedAgain);
  // Reset to -1, unlike the fields above, which go back to 0 or false.
  EXPECT_EQ(state.FileForWhichOne, -1);
  // Every group's chosen item cleared, the groups after the current one too.
  EXPECT_EQ(Song.MyRecordings.CurItem, 0);
  EXPECT_EQ(Collection.Groups[1].CurItem, 0);
  EXPECT_EQ(Collection.Groups[2].CurItem, 0);
}

TEST_F(ShellMenus, DialogItemsShowTheirDialogModally) {
  struct Case {
    const char* Item;
    // The cast gives null for a dialog of another type, and the double negation turns the pointer
    // into a bool.
    std::function<bool(QWidget*)> IsIt;
  };
  const Case cases[] = {
      {.Item = "SongInfoMnu", .IsIt = [](QWidget* w) { return !!dynamic_cast<SongInfoFrm*>(w); }},
      {.Item = "SongTimeMnu", .IsIt = [](QWidget* w) { return !!dynamic_cast<SongTimeFrm*>(w); }},
      {.Item = "OptionMnu", .IsIt = [](QWidget* w) { return !!dynamic_cast<OptionsFrm*>(w); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    bool shown = false;
    // Has to be set up before the trigger, which does not return while the modal dialog is open.
    // The callback closes the dialog, or the test would hang. It may hold references to shown and
    // c because it runs within this pass of the loop.
    WhenModalOpens([&shown, &c](QWidget* modal) {
      shown = c.IsIt(modal);
      static_cast<QDialog*>(modal)->reject();
    });
    Trigger(c.Item);
    // Still false if no dialog opened or if it was of another type.
    EXPECT_TRUE(shown);
  }
}

}  // namespace
