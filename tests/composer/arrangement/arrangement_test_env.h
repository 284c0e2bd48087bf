// What the arrangement window's tests share: an application on a 1000 x 800 screen with the skin
// store, recorded messages, a main window that keeps its panels, and songs of tracks with play
// positions.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "composer/arrangement/cycle_editor_session.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/arrangement/tracks_shell.h"
#include "composer/engine/song.h"
#include "composer/shell/child_windows.h"
#include "platform/app_error.h"
#include "platform/localserver/dispatch.h"
#include "platform/ui/input_box.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/skin/skin_test_store.h"
#include "tests/platform/ui/qt_test_app.h"

namespace songloom {

class Slider;

class PanelMother final : public MotherWindow {
 public:
  void ShowPlayButtonState(int32_t) override {}
  void StartPlayPosTimer() override {}
  void ShowDefaultPointer() override {}
  void ShowTip(const std::string& Text) override { Tip = Text; }
  void SetPanelText(const std::string& Key, const std::string& Text) override {
    Panels[Key] = Text;
  }
  void FitPanel(const std::string& Key, const std::string& LongestText) override {
    Longest[Key] = LongestText;
  }
  void SetWorkStatus(const std::string& Text, WorkStatusBall Ball) override {
    WorkStatus = Text;
    Lamp = Ball;
  }
  std::string Tip;
  std::string WorkStatus;
  WorkStatusBall Lamp = WorkStatusBall::Green;
  std::map<std::string, std::string> Panels;
  std::map<std::string, std::string> Longest;
};

// The main window's side as calls written down: "Visible MusCycleList_PlayRange_Mnu 1",
// "Enabled PlayTimeGrp_Delete_Mnu 0", "PopUp MusCycleList_Mnu", "CreateNewSong 1", "Save 1",
// "SongInfo", "Help 3", "Play 1 6 0". A pop-up runs OnPopUp, as a chosen item would.
class RecordingShell final : public TracksShell {
 public:
  void SetMenuItemVisible(const std::string& Name, bool Visible) override {
    Calls.push_back("Visible " + Name + " " + std::to_string(Visible));
  }
  void SetMenuItemEnabled(const std::string& Name, bool Enabled) override {
    Calls.push_back("Enabled " + Name + " " + std::to_string(Enabled));
  }
  void PopUpMenu(const std::string& Name) override {
    Calls.push_back("PopUp " + Name);
    if (OnPopUp) OnPopUp();
  }
  void CreateNewSong(bool Quiet) override {
    Calls.push_back("CreateNewSong " + std::to_string(Quiet));
  }
  void SaveOrSaveAsFile(int16_t Mode) override { Calls.push_back("Save " + std::to_string(Mode)); }
  void ShowSongInfo() override { Calls.push_back("SongInfo"); }
  void Help_Mnu_Click(int16_t Index) override { Calls.push_back("Help " + std::to_string(Index)); }
  void PlayDispatch(int16_t Action, int32_t Kind, int32_t PatternNo) override {
    Calls.push_back("Play " + std::to_string(Action) + " " + std::to_string(Kind) + " " +
                    std::to_string(PatternNo));
  }
  std::vector<std::string> Calls;
  std::function<void()> OnPopUp;
};

// Keeps the tasks sent to the mixing server, with their tracks; answers nothing. With Gone,
// fails every call as a server that has gone away does.
class TaskRecorder final : public platform::localserver::Dispatch {
 public:
  platform::localserver::Value Invoke(int32_t member,
                                      platform::localserver::ArgList& args) override;
  // The task numbers, and the tracks of the track data tasks (MixTask_TrackData).
  std::vector<int32_t> Tasks;
  std::vector<int32_t> DataTracks;
  bool Gone = false;
};

// A mixing server that answers only its working status, or fails every call with Failure.
class StatusServer final : public platform::localserver::Dispatch {
 public:
  platform::localserver::Value Invoke(int32_t member,
                                      platform::localserver::ArgList& args) override;
  int32_t Status = 0;
  std::optional<platform::AppError> Failure;
};

// Drags a slider's thumb: pressed 3 px into it, moved by each offset from the press in turn
// (after_move runs after each move), released at the last.
void DragSliderThumb(Slider* slider, const std::vector<QPointF>& offsets,
                     const std::function<void()>& after_move = {});
// Offsets of a tenth of the way each, up to by.
std::vector<QPointF> SliderSteps(QPointF by);

// Answers the input boxes from a queue (std::nullopt: Cancel; an empty queue cancels) and keeps
// what each box asked. Installed while it lives.
class ScriptedAnswers {
 public:
  ScriptedAnswers();
  ~ScriptedAnswers();
  std::deque<std::optional<std::string>> Answers;
  std::vector<platform::ui::InputBoxRequest> Asked;
};

// A song of Tracks tracks, each a cycle of CycleTicks ticks with play positions at the given
// ticks; tick time 0.01 s, tempo 100, TotalTicks as given.
void MakeSong(int32_t Tracks, int32_t CycleTicks, const std::vector<int32_t>& Positions,
              int32_t TotalTicks);

class ArrangementTest : public ::testing::Test {
 protected:
  ArrangementTest();
  ~ArrangementTest() override;

  // The window made, sized and filled as the shell does after a new song.
  TracksFrm& Open(int Width = 800, int Height = 600);
  // Saves the window's grab for a look.
  void Grab(const std::string& name);

  QtTestApp app;
  RecordingMessageSink sink;
  PanelMother mother;
  RecordingShell shell;
  // The mixing client while the test runs: its tasks are written down and go nowhere.
  std::shared_ptr<TaskRecorder> tasks = std::make_shared<TaskRecorder>();
  std::unique_ptr<TracksFrm> window;
};

// The cycle editor: its modal showing runs `edit` (when set) and leaves with OK or Cancel.
class FakeEditor final : public CycleEditorSession {
 public:
  bool Cycle_Modified() const override { return modified; }
  void SetCycle_Modified(bool value) override { modified = value; }
  bool OkClicked() const override { return ok; }
  void ShowModal() override {
    if (edit) edit();
  }
  bool modified = false;
  bool ok = false;
  std::function<void()> edit;
};

}  // namespace songloom
