// What the collection window's tests share: an application on a 1000 x 800 screen, recorded
// messages, a fresh settings file, a folder of sox-made wave files, and a collection built from
// lists of file names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "composer/engine/collection.h"
#include "composer/shell/child_windows.h"
#include "playback/sound_slot_library.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/platform/ui/qt_test_app.h"

namespace songloom {

// A main window that keeps the last status-bar tip.
class TipMother final : public MotherWindow {
 public:
  void ShowPlayButtonState(int32_t) override {}
  void StartPlayPosTimer() override {}
  void ShowDefaultPointer() override {}
  void ShowTip(const std::string& Text) override { Tip = Text; }
  void SetPanelText(const std::string&, const std::string&) override {}
  void FitPanel(const std::string&, const std::string&) override {}
  void SetWorkStatus(const std::string&, WorkStatusBall) override {}
  std::string Tip = "(none)";
};

class CollectionTest : public ::testing::Test {
 protected:
  CollectionTest();
  ~CollectionTest() override;

  // A WAVE file made by sox in the test's folder: a sine of the given length ("1.5" seconds,
  // "12s" samples) and format.
  std::string MakeWave(const std::string& name, const std::string& length, int rate = 44100,
                       int bits = 16, int channels = 1);
  // The composer's front end on the slot library, playing into SDL's disk back end, and the
  // sound driver on.
  void StartSound();
  // A collection item for a file of the test's folder, present or not.
  CollectionItemType Item(const std::string& name) const;
  // Collection groups named after their first entries, holding the named files.
  void SetGroups(const std::vector<std::pair<std::string, std::vector<std::string>>>& groups);

  QtTestApp app;
  RecordingMessageSink sink;
  ScopedTempDir dir;
  TipMother mother;
  std::unique_ptr<playback::SoundSlotLibrary> library;
};

}  // namespace songloom
