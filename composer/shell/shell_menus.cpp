// The "Effects", "Tune" and "Tune Block" pop-up menus, the "&View" menu and the items that open
// the song information, song timing, options and instrument-list windows: each passes its index,
// or a value of the song, to one operation of another window.
#include <QAction>

#include "composer/engine/song.h"
#include "composer/engine/tune_block_delete.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/options_frm.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/song_info_frm.h"
#include "composer/shell/song_time_frm.h"
#include "platform/reporting_failure.h"

namespace songloom {

namespace {

ArrangementChild* Tracks() {
  return Children().Arrangement;
}

CycleEditorChild* Editor() {
  return Children().CycleEditor;
}

EffectsChild* EffectEditor() {
  return Children().Effects;
}

// Shows the dialog modally; it goes when it closes, so each opening starts from the song.
template <typename Dialog>
void ShowModalOnce(QWidget* owner) {
  Dialog dialog(owner);
  dialog.exec();
}

}  // namespace

void Mother_Frm::WireShellMenus() {
  const auto on = [this](const char* name, int16_t index, auto handler) {
    // A command that fails (the mixing server gone, say) shows why and ends there.
    connect(Menus.Item(name, index), &QAction::triggered, this,
            [handler] { platform::ReportingFailure(handler); });
  };
  for (int16_t kind : {1, 2, 3, 4, 5, 100}) {
    on("Tune_EffectAdd_Mnu", kind, [kind] {
      if (EffectEditor()) EffectEditor()->Effect_Add(kind);
    });
  }
  on("Tune_EffectDelete_Mnu", -1, [] {
    if (EffectEditor()) EffectEditor()->Effect_Delete();
  });
  for (int16_t direction : {1, 2, 3, 4}) {
    on("Tune_EffectMove_Mnu", direction, [direction] {
      if (EffectEditor()) EffectEditor()->Effect_Move(direction);
    });
  }

  for (int16_t mode : {1, 2}) {
    on("TuneAdd_Mnu", mode, [mode] {
      if (Editor()) Editor()->TuneAdd(mode);
    });
    on("TuneMove_Mnu", mode, [mode] {
      if (Editor()) Editor()->TuneMove(mode);
    });
  }
  on("TuneDelete_Mnu", -1, [] {
    if (Editor() && Song.CurTrack >= 1 && Song.CurTrack <= Song.TrackCount) {
      Editor()->TuneDelete(Song.Tracks[Song.CurTrack].CurTune);
    }
  });
  // "Play", "Source", "Pitch", "Volume" and "Pan" of the block menu have no action.
  on("TuneBlockDelete_Mnu", -1, [] { TuneBlock_Delete(); });

  for (int16_t index : {0, 1}) {
    on("ViewZoom_Mnu", index, [index] {
      if (Tracks()) Tracks()->ZoomTrackDisplay(index);
    });
    on("ViewSelect_Mnu", index, [index] {
      if (Tracks()) Tracks()->TrackSelectAllOrNone(index);
    });
  }
  on("ViewInstListMnu", -1, [] { ShowInstrumentList(); });
  on("SongInfoMnu", -1, [this] { ShowModalOnce<SongInfoFrm>(this); });
  on("SongTimeMnu", -1, [this] { ShowModalOnce<SongTimeFrm>(this); });
  on("OptionMnu", -1, [this] { ShowModalOnce<OptionsFrm>(this); });
}

}  // namespace songloom
