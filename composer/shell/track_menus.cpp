// The main window's "&Track" menu and the arrangement window's three context menus: each item
// makes the one call of its row, with the item's index as the value passed.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "composer/engine/edit_copy.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/engine/track_edit.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_routines.h"
#include "platform/reporting_failure.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"

namespace songloom {

namespace {

// Connects the track and arrangement menu items to engine calls and child-window methods, and
// moves the play pointers on a timer. WireTrackMenus binds the items once; the handlers ask
// Children() for their window at the moment of the click, so a command that needs a window which
// is not there does nothing. PlayPosTimer_Timer follows the shared playback state and stops its
// own timer when that state reaches 0.
ArrangementChild* Tracks() {
  return Children().Arrangement;
}

CycleEditorChild* Editor() {
  return Children().CycleEditor;
}

}  // namespace

void Mother_Frm::WireTrackMenus() {
  // The handler is copied into the connection and runs long after this method has returned, so it
  // must capture values and not references to locals.
  const auto on = [this](const char* name, int16_t index, auto handler) {
    // A command that fails (the mixing server gone, say) shows why and ends there.
    connect(Menus.Item(name, index), &QAction::triggered, this,
            [handler] { platform::ReportingFailure(handler); });
  };
  // Add Step Cycle, Bar Cycle, Single File tracks: kinds 2, 1, 0.
  for (int16_t index : {0, 1, 2}) {
    on("EditAddTrack_Mnu", index, [index] { Track_Add(0, 2 - index); });
  }
  on("EditEditTrack_Mnu", -1, [] {
    if (Tracks()) Tracks()->EditCurrentTrackMusicCycle();
  });
  // Editing the current track joins the arrangement window and the music-cycle editor: the item
  // is offered only once both are there.
  connect(Menus.Menu("Edit_Mnu"), &QMenu::aboutToShow, this, [this] {
    // The click handler above tests only the arrangement window; the editor's presence is required
    // here, anew at each opening of the menu.
    Menus.Item("EditEditTrack_Mnu")->setEnabled(Tracks() != nullptr && Editor() != nullptr);
  });
  for (int16_t what : {1, 2, 3}) {
    on("EditCopy_Mnu", what, [what] { Edit_Copy(what); });
    on("EditPaste_Mnu", what, [what] { Edit_Paste(what); });
  }
  on("EditDeleteTrack_Mnu", -1, [] { Track_Delete(); });
  on("EditAddPattern_Mnu", -1, [] {
    if (Editor()) Editor()->TuneAdd(1);
  });
  on("EditDeletePattern_Mnu", -1, [] {
    // Tracks are counted from 1, so this range test must pass before CurTrack may index
    // Song.Tracks; with no current track the command does nothing.
    if (Editor() && Song.CurTrack >= 1 && Song.CurTrack <= Song.TrackCount) {
      Editor()->TuneDelete(Song.Tracks[Song.CurTrack].CurTune);
    }
  });
  for (int16_t index : {0, 1}) {
    on("EditSelect_Mnu", index, [index] {
      if (Tracks()) Tracks()->TrackSelectAllOrNone(index);
    });
  }

  on("MusCycleList_PlayRange_Mnu", -1, [] {
    if (Tracks()) Tracks()->PlayTrackRange();
  });
  // Passes -1 where the Add Track items pass a kind from 0 to 2.
  on("MusCycleList_Add_Mnu", -1, [] { Track_Add(0, -1); });
  on("MusCycleList_Delete_Mnu", -1, [] { Track_Delete(); });

  // The first number selects the edit: 1 and 2 go with the number stored in the chosen menu item,
  // 3 to 5 go with a value of 0.
  const auto play_at = [](int32_t action, int32_t value) {
    if (Tracks()) Tracks()->PlayAt_Edit(action, value);
  };
  // The items and their data are read once, here, so both menus must be filled before this method
  // runs; an item added later would not be connected.
  for (QAction* item : Menus.Menu("PlayTimeGrp_VolMother_Mnu")->actions()) {
    const int32_t value = item->data().toInt();
    connect(item, &QAction::triggered, this, [play_at, value] { play_at(1, value); });
  }
  for (QAction* item : Menus.Menu("PlayTimeGrp_SideMother_Mnu")->actions()) {
    // Qt lists separators among a menu's actions, and they carry no value to pass.
    if (item->isSeparator()) continue;
    const int32_t value = item->data().toInt();
    connect(item, &QAction::triggered, this, [play_at, value] { play_at(2, value); });
  }
  on("PlayTimeGrp_Delay_Mnu", -1, [play_at] { play_at(3, 0); });
  on("PlayTimeGrp_Delete_Mnu", -1, [play_at] { play_at(4, 0); });
  on("PlayTimeGrp_Add_Mnu", -1, [play_at] { play_at(5, 0); });

  for (QAction* item : Menus.Menu("PlayTimeEdit_Mnu")->actions()) {
    // Items with another object name are passed over; the number stored in each remaining item is
    // the action for the range.
    if (item->isSeparator() || item->objectName() != "PlayTimeEdit2_Mnu") continue;
    const int32_t action = item->data().toInt();
    connect(item, &QAction::triggered, this, [action] {
      if (Tracks()) Tracks()->PlayAt_EditRange(action);
    });
  }
}

// States 1 and 2 refresh the position and then the pointer of the window that PlayKind selects.
// State 0 is the end of play; any other state changes nothing and leaves the timer running.
void Mother_Frm::PlayPosTimer_Timer() {
  const ChildWindows& windows = Children();
  if (playback::PlayState == 1 || playback::PlayState == 2) {
    playback::PlayDll_Use().UpdatePlayPosition();
    switch (PlayKind) {
      case 1:
        if (windows.Collection && windows.Collection->IsVisible()) {
          windows.Collection->UpdatePlayPointer();
        }
        break;
      case 2:
        if (windows.CycleEditor) windows.CycleEditor->UpdateWavPlayPointer();
        break;
      case 3:
        if (windows.CycleEditor) windows.CycleEditor->UpdatePatternPlayPointer();
        break;
      case 4:
        if (windows.CycleEditor) windows.CycleEditor->UpdateTunPlayPointer();
        break;
      case 5:
      case 6:
        if (windows.Arrangement) windows.Arrangement->UpdatePlayPointer();
        break;
      default:
        break;
    }
  } else if (playback::PlayState == 0) {
    playback::PlayDll_Use().UpdatePlayPosition();
    // Without this stop, each later tick in state 0 would repeat the end handling below.
    PlayPosTimer->stop();
    songloom::ShowPlayButtonState(2);
    // Both windows get their end call without a look at PlayKind, so neither depends on which kind
    // of play has just ended.
    if (windows.Arrangement) windows.Arrangement->UpdatePlayPointerEnd();
    if (windows.CycleEditor) windows.CycleEditor->UpdateTunPlayPointerEnd();
  }
}

}  // namespace songloom
