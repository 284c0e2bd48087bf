// The arrangement window on a song held by a real mixing server (the blendrick program): 16-bit
// stereo at 44100 Hz, tick time 0.01 s, 200 ticks a cycle, five cycles. Track 1, a single file,
// plays a 0.1 s burst of one value at ticks 0 and 300; track 2, muted, the same burst at 150.
#pragma once

#include <chrono>
#include <memory>

#include "tests/common/scoped_temp_dir.h"
#include "tests/composer/arrangement/arrangement_test_env.h"
#include "tests/composer/engine/mixed_song_fixture.h"

namespace songloom {

// The burst's value and length.
inline constexpr Sample kBurstValue = 12000;
inline constexpr int32_t kBurstSamples = 4410;

class MixedSongWindowTest : public ArrangementTest {
 protected:
  MixedSongWindowTest();
  ~MixedSongWindowTest() override;

  // Runs redraw ticks until every track picture and the total's are drawn; false after a minute.
  bool DrawAll();
  // The song's total as the server mixed it, expanded; empty when it never got ready.
  WaveType Total();
  // Registers the server program for the test, as at home, and makes LocalMixer a client of a
  // new server holding the song, whose limit on new servers reads the time from Now. The
  // fixture's own server has ended when it returns; log is then empty.
  void UseClockedServer();

  ScopedTempDir config;
  std::shared_ptr<TaskLog> log;
  std::chrono::steady_clock::time_point Now;
};

}  // namespace songloom
