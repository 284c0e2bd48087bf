// The shell routines that keep the windows in step with shared state.
#include "composer/shell/shell_routines.h"

#include <cstdio>

#include "composer/engine/collection.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/engine/track_length.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/child_windows.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "playback/sound_driver.h"

namespace songloom {

using namespace playback;

// Carries shared state out to the composer's windows and passes a few of their commands on to
// playback and the disk. The routines keep nothing of their own: each one that needs a window asks
// Children() for it at the moment of the call, so a window opened or closed in between is picked
// up next time. Data flows one way, from globals such as Song, LoopPlayOn and the colours into the
// windows. RefreshComposerWindows works out each track's length before that track's row is filled,
// with or without an arrangement window.
void RefreshComposerWindows() {
  if (Song.CurTrack == 0) Song.CurTrack = 1;
  ArrangementChild* tracks = Children().Arrangement;
  if (tracks) {
    tracks->Draw_Selected_Area();
    tracks->Track_ClearAll();
    tracks->Track_SetNos(true);
    tracks->Track_Position();
  }
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    Track_CalcLength(Song.Tracks[t]);
    if (tracks) tracks->Track_FillUp(t);
  }
  if (tracks) {
    tracks->DisplayTempo();
    tracks->ResetScrollBars();
  }
}

// The read must come first, because ShowWaveColors hands over the global colours as they stand at
// that moment.
void LoadWaveColors() {
  WaveColors_Read();
  ShowWaveColors();
  CheckWaveColorClash();
}

void ShowWaveColors() {
  const ChildWindows& windows = Children();
  if (windows.Collection) windows.Collection->SetDisplayColors(NormalBackColor, PlayPosIndiColor);
  if (windows.CycleEditor) {
    windows.CycleEditor->SetDisplayColors(NormalBackColor, PlayPosIndiColor);
  }
  if (windows.Arrangement) {
    windows.Arrangement->SetDisplayColors(NormalBackColor, LineCursorColor, PlayPosIndiColor);
  }
}

void ApplyLoopSetting() {
  const ChildWindows& windows = Children();
  if (windows.Collection) windows.Collection->ShowLoopState(LoopPlayOn);
  if (windows.CycleEditor) windows.CycleEditor->ShowLoopState(LoopPlayOn);
  if (windows.Arrangement) windows.Arrangement->ShowLoopState(LoopPlayOn);
  // Outside the window tests, so playback gets the setting even when no window is open.
  PlayDll_Use().SetLooping(LoopPlayOn);
}

void ShowPlayButtonState(int32_t State) {
  // A state such as 0 or 3 leaves before any window is touched, so the buttons keep the picture
  // they had.
  if (State != 1 && State != 2) return;
  const bool playing = State == 1;
  const ChildWindows& windows = Children();
  if (windows.Collection) windows.Collection->ShowPlayState(playing);
  if (windows.CycleEditor) windows.CycleEditor->ShowPlayState(playing);
  if (windows.Arrangement) windows.Arrangement->ShowPlayState(playing);
}

void StatusBar_ShowTip(const std::string& Text) {
  if (MotherWindow* mother = Children().Mother) mother->ShowTip(Text);
}

void FocusArrangementWindow() {
  if (ArrangementChild* tracks = Children().Arrangement) tracks->TakeFocus();
}

void ShowInstrumentList() {
  CollectionChild* collection = Children().Collection;
  if (!collection) return;
  CollectionWindowState& state = collection->State();
  state.PreviousGroup = 0;
  state.PreviousFile = 0;
  state.SelectedGroup = 0;
  state.SelectedFile = 0;
  // No group keeps a chosen item from an earlier use.
  Song.MyRecordings.CurItem = 0;
  // Groups are numbered from 1, so 0 means no selection above; MyRecordings belongs to Song and is
  // not reached by this loop.
  for (int32_t g = 1; g <= Collection.GroupCount; ++g) Collection.Groups[g].CurItem = 0;
  state.Collection_ModifiedAgain = false;
  collection->EnableSaveBtn(state.DefaultListChanged);
  state.FileForWhichOne = -1;
  collection->RefreshCollections();
  state.OkClicked = false;
  collection->ShowModal();
}

void ValidateTrackWindows() {
  const ChildWindows& windows = Children();
  if (windows.CycleEditor) windows.CycleEditor->ValidateControls();
  if (windows.Arrangement) windows.Arrangement->ValidateControls();
}

void StopPlaying() {
  // ApplySongTiming relies on this call before it rewrites the song's timing.
  if (SoundDriverOn != 0) Play_Dispatch(PlayAction_Stop, 0, 0);
}

void DeleteFileQuiet(const std::string& Path) {
  std::remove(Path.c_str());
}

}  // namespace songloom
