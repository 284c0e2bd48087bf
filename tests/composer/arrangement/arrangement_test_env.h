// What the arrangement window's tests share: an application on a 1000 x 800 screen with the skin
// store, recorded messages, a main window that keeps its panels, and songs of tracks with play
// positions.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/song.h"
#include "composer/shell/child_windows.h"
#include "tests/common/recording_message_sink.h"
#include "tests/platform/ui/qt_test_app.h"

namespace songloom {

class PanelMother final : public MotherWindow {
 public:
  void ShowPlayButtonState(int32_t) override {}
  void StartPlayPosTimer() override {}
  void ShowDefaultPointer() override {}
  void ShowTip(const std::string& Text) override { Tip = Text; }
  void SetPanelText(const std::string& Key, const std::string& Text) override {
    Panels[Key] = Text;
  }
  void SetWorkStatus(const std::string&, WorkStatusBall) override {}
  std::string Tip;
  std::map<std::string, std::string> Panels;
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
  std::unique_ptr<TracksFrm> window;
};

}  // namespace songloom
