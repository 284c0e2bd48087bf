// The composer's windows as the engine sees them: four narrow views through which the play
// dispatcher and the song editing operations ask a window to show what changed.
//
// The windows implement them and install them once they exist; until then, and in programs
// without those windows, calls go to views that do nothing. Everything runs on the program's
// one thread. Track and row numbers count from 1 as in the song.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

// The main window: its play controls, its play-position timer and the mouse pointer.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  // 1 shows the play controls of every window in their playing look, 2 in their stopped look.
  virtual void ShowPlayButtonState(int32_t State) = 0;
  // Switches the play-position timer on; its ticks follow PlayState from then on.
  virtual void StartPlayPosTimer() = 0;
  // Sets the mouse pointer back to the default pointer.
  virtual void ShowDefaultPointer() = 0;
};

// The wave collection window.
class CollectionWindowView {
 public:
  virtual ~CollectionWindowView() = default;
  // Draws the play pointer over the wave display while the preview wave plays (PlayKind 1).
  virtual void UpdatePlayPointer() = 0;
};

// The music-cycle editor of the current track.
class CycleEditorView {
 public:
  virtual ~CycleEditorView() = default;
  // Rebuilds the editor for the current track; sets the track's CurTune to 1 when it lies
  // outside 1..TuneCount.
  virtual void FillUpForm() = 0;
  // Shows the current track's number and name in the caption.
  virtual void UpdateMyCaption() = 0;
  // The play pointer over the block or step wave view (PlayKind 2).
  virtual void UpdateWavPlayPointer() = 0;
  // The play pointer over the output view of the music cycle and the play time (PlayKind 4).
  virtual void UpdateTunPlayPointer() = 0;
};

// The arrangement window: one row and one header box per track, the mixed output and the ruler.
class ArrangementView {
 public:
  virtual ~ArrangementView() = default;
  // The play pointer over the output waveform and the play time (PlayKind 5 and 6).
  virtual void UpdatePlayPointer() = 0;
  // The play pointer's height and place: the output waveform alone (PlayKind 6) or the row of
  // PlayTrackNo (5).
  virtual void UpdatePlayPointerHt() = 0;
  // Redraws one track's play-position row.
  virtual void Track_GraphRefreshOneTrack(int32_t TrackNo) = 0;
  // Redraws the ruler and the rows first..last (first 0: all).
  virtual void Track_GraphRefresh(int32_t First, int32_t Last) = 0;
  // Fills the current-track edit box: number, name, active switch, sliders.
  virtual void Track_FillupCurCyEditBox(int32_t TrackNo) = 0;
  // Recomposes the track's header box.
  virtual void Track_FillupOthCyBox(int32_t TrackNo) = 0;
  // Sets whether the track's row is shown and how high it is.
  virtual void Track_SetVisStatAndHt(int32_t TrackNo) = 0;
  // Lays out the track rows.
  virtual void Track_Position() = 0;
  // Creates or removes per-track controls to match TrackCount; ClearRows false keeps the
  // other rows' fold states.
  virtual void Track_SetNos(bool ClearRows) = 0;
  // Recomposes the track's header box and redraws its row.
  virtual void Track_FillUp(int32_t TrackNo) = 0;
  // Row record To := row record From, moved whole, as the tracks behind a deleted one move
  // down a place.
  virtual void Track_MoveRow(int32_t To, int32_t From) = 0;
  // Shows the text in the track-name box.
  virtual void ShowTrackName(const std::string& Name) = 0;
};

// The views in use; a null pointer stands for a window that does not exist.
struct ComposerViews {
  MainWindowView* Main = nullptr;
  CollectionWindowView* Collection = nullptr;
  CycleEditorView* CycleEditor = nullptr;
  ArrangementView* Arrangement = nullptr;
};

// Installs the views; the caller keeps them alive while they are installed, and installs
// ComposerViews{} before they go.
void SetComposerViews(const ComposerViews& views);

// The installed view, or one that does nothing.
MainWindowView& MainWindow();
CollectionWindowView& CollectionWindow();
CycleEditorView& CycleEditor();
ArrangementView& Arrangement();

}  // namespace songloom
