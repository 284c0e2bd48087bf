// What the effect editor's tests share: a fresh song and settings, the skin store, recorded
// messages and tips, an editor window, and a way to look at the pop-up menu it shows.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "composer/effects/edit_eff_frm.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/composer/skin/skin_test_store.h"

namespace songloom {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window on set_no (0 a new set) at a level, filled and shown without waiting in it.
  EditEffFrm& Open(int32_t set_no = 0, int32_t level = 2);
  // A song set holding the listed kinds in that order (OrderNo 1..n), all OFF.
  static int32_t AddSongSet(const std::vector<int32_t>& kinds);
  // The order numbers of every effect of the edited set, kind by kind, list order.
  static std::vector<int32_t> OrderNumbers();

  QtTestApp app;
  RecordingMessageSink messages;
  CallLog log;
  RecordingMother mother{log};
  std::unique_ptr<EditEffFrm> window;
};

// Pixel colour of a widget's grab at (x, y).
QColor PixelAt(QWidget* widget, int x, int y);

}  // namespace songloom
