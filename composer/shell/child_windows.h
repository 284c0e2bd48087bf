// The composer's child windows as the shell sees them: what the main window, its menus, its
// timer and the shell routines ask of the collection window, the effect-set editor, the
// music-cycle editor and the arrangement window.
//
// Each window implements its interface and installs itself once it exists (which also installs
// the engine's view of it); until then the accessors give nullptr. Shell routines skip an absent
// window, and a command that only drives one window stays disabled until that window is there.
// Everything runs on the program's one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "composer/engine/composer_views.h"
#include "platform/picture_canvas.h"

namespace songloom {

using namespace platform;

// What the instrument-list command sets before it shows the collection window stand-alone.
struct CollectionWindowState {
  int32_t PreviousGroup = 0;
  int32_t PreviousFile = 0;
  int32_t SelectedGroup = 0;
  int32_t SelectedFile = 0;
  bool OkClicked = false;
  bool Collection_ModifiedAgain = false;  // the collection was edited during this showing
  int32_t FileForWhichOne = -1;           // -1: stand-alone, the window offers nothing to choose
  bool DefaultListChanged = false;        // the collection has changes not yet saved
};

// The wave collection window `WavSrcFrm`.
class CollectionChild : public CollectionWindowView {
 public:
  virtual CollectionWindowState& State() = 0;
  // Rebuilds the group tree and file list for FileForWhichOne.
  virtual void RefreshCollections() = 0;
  virtual void EnableSaveBtn(bool enabled) = 0;
  // The chooser's use-for-all box is ticked (it keeps its tick from one use to the next).
  virtual bool UseAllTicked() const = 0;
  // Shows the window modally; returns when the user closes it.
  virtual void ShowModal() = 0;
  virtual bool IsVisible() const = 0;
  // The wave display's background and its play pointer's colour.
  virtual void SetDisplayColors(BgrColor back, BgrColor pointer) = 0;
  // Loop off: play button 3 shown, 5 hidden; loop on the reverse.
  virtual void ShowLoopState(bool loop_on) = 0;
  // Playing: play button 1 hidden and 4 shown; stopped the reverse.
  virtual void ShowPlayState(bool playing) = 0;
};

// The effect-set editor `EditEffFrm`, on the effect its box's menu was opened for.
class EffectsChild {
 public:
  virtual ~EffectsChild() = default;
  virtual void Effect_Add(int16_t EffectKind) = 0;
  virtual void Effect_Delete() = 0;
  virtual void Effect_Move(int16_t Direction) = 0;
};

// The music-cycle editor `TrackSrcFrm`.
class CycleEditorChild : public CycleEditorView {
 public:
  // Loads the window now unless it is loaded (the main window's load does, with its progress).
  virtual void Load() = 0;
  virtual void TuneAdd(int32_t Mode) = 0;
  virtual void TuneDelete(int32_t TuneNo) = 0;
  virtual void TuneMove(int32_t Direction) = 0;
  // The play pointer over the pattern view (PlayKind 3).
  virtual void UpdatePatternPlayPointer() = 0;
  // Hides the pattern play pointer after a play.
  virtual void UpdateTunPlayPointerEnd() = 0;
  // The wave and pattern displays' background and their play pointers' colour.
  virtual void SetDisplayColors(BgrColor back, BgrColor pointer) = 0;
  // Loop check box 0 ticked and play buttons 3/5 as in the collection window.
  virtual void ShowLoopState(bool loop_on) = 0;
  // Play buttons 1/4, and the file play button 3 with the main window's pause or continue
  // picture.
  virtual void ShowPlayState(bool playing) = 0;
  // Commits an edit still pending in one of its boxes.
  virtual void ValidateControls() = 0;
};

// The arrangement window `TracksFrm`.
class ArrangementChild : public ArrangementView {
 public:
  virtual void Draw_Selected_Area() = 0;
  virtual void BackPictureChange() = 0;
  virtual void Track_ClearAll() = 0;
  virtual void DisplayTempo() = 0;
  // The vertical scroll bar to 1, the horizontal one to 0.
  virtual void ResetScrollBars() = 0;
  virtual void EditCurrentTrackMusicCycle() = 0;
  virtual void TrackSelectAllOrNone(int16_t Index) = 0;
  virtual void ZoomTrackDisplay(int16_t Direction) = 0;
  virtual void PlayTrackRange() = 0;
  virtual void PlayAt_EditRange(int32_t Action) = 0;
  virtual void PlayAt_Edit(int32_t Action, int32_t Value) = 0;
  // Hides the play pointer and the play time.
  virtual void UpdatePlayPointerEnd() = 0;
  // The rows' and output's background, the mouse line's and the play pointer's colours.
  virtual void SetDisplayColors(BgrColor back, BgrColor mouse_line, BgrColor pointer) = 0;
  virtual void ShowLoopState(bool loop_on) = 0;
  virtual void ShowPlayState(bool playing) = 0;
  virtual void ValidateControls() = 0;
  // Takes the keyboard focus, so its keys serve the whole composer again.
  virtual void TakeFocus() = 0;
  virtual int32_t HelpContextId() const = 0;
  virtual void SetHelpContextId(int32_t Topic) = 0;
  virtual void EnableDrawUpdateTimer() = 0;
};

// Pictures of the working-status ball.
enum class WorkStatusBall { Red, RedGreen, Green };

// The main window `Mother_Frm` as its children and the shell routines see it: besides the
// engine's view, its status bar's panels and its working-status display.
class MotherWindow : public MainWindowView {
 public:
  // The tip panel "UserGuid"; an empty text clears the tip.
  virtual void ShowTip(const std::string& Text) = 0;
  // One of the panels "BeatTick", "MinSec", "PlayPos".
  virtual void SetPanelText(const std::string& Key, const std::string& Text) = 0;
  // Sizes one of those panels for the longest text it can show, never below its design width.
  virtual void FitPanel(const std::string& Key, const std::string& LongestText) = 0;
  // The working-status label's caption and the ball beside it.
  virtual void SetWorkStatus(const std::string& Text, WorkStatusBall Ball) = 0;
};

// The windows in use; a null pointer stands for a window that does not exist.
struct ChildWindows {
  MotherWindow* Mother = nullptr;
  CollectionChild* Collection = nullptr;
  EffectsChild* Effects = nullptr;
  CycleEditorChild* CycleEditor = nullptr;
  ArrangementChild* Arrangement = nullptr;
};

// Installs one window (the others stay), and the engine's view of it. A window installs nullptr
// for itself before it goes.
void InstallMotherWindow(MotherWindow* window);
void InstallCollectionChild(CollectionChild* window);
void InstallEffectsChild(EffectsChild* window);
void InstallCycleEditorChild(CycleEditorChild* window);
void InstallArrangementChild(ArrangementChild* window);

const ChildWindows& Children();

// The collection window is made at the main window's load by the maker the program sets, and
// lives until the program's unload; without a maker there is none.
void SetCollectionMaker(std::function<std::unique_ptr<CollectionChild>()> maker);
void LoadCollectionChild();
void UnloadCollectionChild();

// The arrangement window likewise, made at the main window's load by the program's maker.
void SetArrangementMaker(std::function<std::unique_ptr<ArrangementChild>()> maker);
void LoadArrangementChild();
void UnloadArrangementChild();

}  // namespace songloom
