// The fixture of the tests that open and save song files: the rich song open, an empty
// collection, a folder for the files, a Trash of the test's own, and the messages and progress
// steps recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"

class SongFileTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // "Title: Text" of every message shown so far.
  std::vector<std::string> MessageTexts() const;

  ScopedTempDir dir;
  ScopedTempDir trash_home;
  RecordingProgressView progress;
  RecordingMessageSink messages;
};
