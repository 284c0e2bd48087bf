// What the music-cycle editor's window tests share: an application on the offscreen platform
// with a 1280 x 1024 screen, fresh settings, a song of bar, step and single-file tracks, a
// recording mixing client and recording window views.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/song.h"
#include "platform/localserver/dispatch.h"
#include "tests/common/recording_busy_pointer.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/engine/recording_views.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;
using namespace platform::ui;

// Counts the source waves the mixing client sends, per track; with Gone, fails every call as a
// server that has gone away does.
class SourceWaveLog final : public platform::localserver::Dispatch {
 public:
  platform::localserver::Value Invoke(int32_t member,
                                      platform::localserver::ArgList& args) override;
  std::vector<int32_t> SentTracks;
  bool Gone = false;
};

// A pattern of `ticks` ticks with blocks at the given ticks, and `steps` steps.
TuneType TestTune(std::vector<int32_t> block_ticks, int32_t ticks = 16, int32_t steps = 16);

class CycleEditorTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The song's track 1 is the current track; its kind and patterns.
  TrackType& Current() { return Song.Tracks[Song.CurTrack]; }
  void UseTrack(uint8_t kind, std::vector<TuneType> tunes, std::string name = "Bass line");
  // The editor, loaded when first asked for.
  TrackSrcFrm& Form();
  // The settings value, or "(none)".
  static std::string Setting(const std::string& key);

  QtTestApp app_;
  RecordingMessageSink messages_;
  RecordingBusyPointer busy_;
  RecordingViews views_;
  std::shared_ptr<SourceWaveLog> mixer_;
  std::unique_ptr<TrackSrcFrm> form_;
};
