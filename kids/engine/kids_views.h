// What the children's engine asks of its windows, as two narrow views the windows implement:
// the main window, and its dialogs (message boxes, choosers, tune editor). Tests install
// recording fakes. Without a main window nothing is shown; without dialogs, messages go to the
// message sink and questions get the answer of a box closed by its frame.
#pragma once

#include <cstdint>
#include <string>

#include "platform/picture_canvas.h"

namespace totloom {

using namespace platform;

class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  // Loads the main window (restoring its place) and makes it visible.
  virtual void Show() = 0;
  virtual void DrawTracksAll() = 0;
  virtual void UpdateTempoSliderValue() = 0;
  virtual void UpdateSongTitle() = 0;
  // Repaints the whole window now.
  virtual void Refresh() = 0;
  // The help-clue line StatusLbl.
  virtual void ShowHelpClue(const std::string& text) = 0;
  // The sound status label SoundStatusLbl: its caption and colour.
  virtual void ShowSoundStatus(const std::string& text, BgrColor color) = 0;
  // Starts PlayPosTimer, which follows the play.
  virtual void EnablePlayPosTimer() = 0;
  // Shows or hides the busy picture ProgressPic. Showing it draws every shown window at once,
  // as it now stands, for the work that follows holds the thread until it ends.
  virtual void ShowBusyPicture(bool visible) = 0;
  // The token the sound driver is started for (the window handle); above 0.
  virtual int32_t WindowToken() = 0;
  // The tune chooser loads the tune library.
  virtual void LoadTuneFiles() = 0;
};

// What the tune editor reports when it closes.
struct TuneEditorResult {
  bool OkClicked = false;
  bool TuneChanged = false;
};

class DialogsView {
 public:
  virtual ~DialogsView() = default;
  // The one-button box: Msg1Btn2NoteFrm when note is not empty, else Msg1BtnFrm; caption is
  // " " + title (the program's title when empty).
  virtual void ShowMessage(const std::string& message, const std::string& note,
                           const std::string& caption) = 0;
  // MsgYesNoFrm: 1 for Yes, 0 for No or a closed box.
  virtual int32_t AskYesNo(const std::string& question, const std::string& note,
                           const std::string& caption) = 0;
  // InputBoxFrm: the text after OK; empty after Cancel or a closed box.
  virtual std::string AskText(const std::string& default_text, const std::string& prompt,
                              const std::string& note, const std::string& caption) = 0;
  // BeatSelFrm with the name preselected and the library loaded: true and the chosen name when
  // a beat was chosen.
  virtual bool ChooseBeat(std::string& name) = 0;
  // TuneSelFrm with the name as current and chosen name, the library loaded: true and the
  // chosen name when a tune was chosen (the chooser has copied it into ChosenTune); false and
  // the chooser's current name otherwise.
  virtual bool ChooseTune(std::string& name) = 0;
  // TuneEditFrm with the caption, its new-tune flag set from is_new, filled from EditedTune
  // (UpdateThisTune) and shown modally.
  virtual TuneEditorResult EditTune(const std::string& caption, bool is_new) = 0;
};

// Installs the views; nullptr removes one. The caller keeps them alive while installed.
void SetMainWindowView(MainWindowView* view);
void SetDialogsView(DialogsView* view);
MainWindowView* MainWindow();
DialogsView* Dialogs();

// The help-clue line of the main window; every window calls it as the mouse moves.
void ShowHelpClue(const std::string& text);

}  // namespace totloom
