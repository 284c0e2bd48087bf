// A long tune on a beat of the child's own, every step at a pitch, volume and duration of its
// own, rendered through the real pitch companion: the song sounds as it is pinned to, sample for
// sample, whether its stretches are made one at a time or side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "kids/engine/pitch_shift.h"
#include "kids/engine/render.h"
#include "kids/engine/side_by_side.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_records.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/suite_variable.h"

using namespace totloom;

namespace {

// A short voice-like beat, as a child's recording might be (stereo, the channels differing).
WaveType OwnBeat() {
  constexpr int32_t kLength = 11025;  // 0.25 s
  WaveType wave = NewWave();
  wave.Length = kLength;
  wave.Left.Redim(kLength);
  wave.Right.Redim(kLength);
  for (int32_t i = 1; i <= kLength; ++i) {
    const double swell = std::sin(i * 2.8e-4);
    wave.Left[i] = static_cast<Sample>(std::sin(i * 0.031) * swell * 12000);
    wave.Right[i] = static_cast<Sample>(std::sin(i * 0.047) * swell * 9000);
  }
  return wave;
}

// 64 steps of the beat, no two alike in pitch, duration or volume, painted on 107 cells (20 s).
void MakeLongTuneSong() {
  DefaultBeatWave = NewWave();
  NewSong();
  CurSong.BeatCount = 1;
  CurSong.Beats.Redim(1);
  CurSong.Beats[1] = BeatType{.Name = "mine", .FileStamp = "A", .Wave = OwnBeat(), .Loaded = true};
  KidsTrackType& track = CurSong.Tracks[1];
  KidsTuneType& tune = track.Tune;
  tune.StepCount = 64;
  tune.Steps.Redim(64);
  for (int32_t s = 1; s <= 64; ++s) {
    KidsStepType& step = tune.Steps[s] = NewStep();
    step.On = 1;
    step.BeatNo = 1;
    step.PitchShift = s * 5 % 25 - 12;
    step.Duration = 50 + s * 37 % 151;
    step.Volume = 20 + s * 13 % 81;
  }
  for (int32_t c = 1; c <= 107; ++c) track.Cells[c] = kCellPainted;
}

// FNV-1a over the length and every sample of both channels.
uint64_t Checksum(const WaveType& wave) {
  uint64_t hash = 14695981039346656037ull;
  const auto add = [&](int64_t value) {
    for (int byte = 0; byte < 2; ++byte) {
      hash = (hash ^ static_cast<uint8_t>(value >> (8 * byte))) * 1099511628211ull;
    }
  };
  add(wave.Length);
  add(wave.Length >> 16);
  for (int32_t i = 1; i <= wave.Length; ++i) {
    add(wave.Left[i]);
    add(wave.Right[i]);
  }
  return hash;
}

class LongTuneRender : public ::testing::Test {
 protected:
  void SetUp() override { SetPitchLibrary(library_.get()); }
  void TearDown() override {
    SetPitchLibrary(nullptr);
    SetSideBySideLimit(0);
  }

  std::unique_ptr<PitchLibrary> library_ =
      Soundhatch5Library_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch5.so");
  RecordingMessageSink sink_;
};

TEST_F(LongTuneRender, SoundsAsPinnedWhateverTheWorkers) {
  WaveType one_at_a_time;
  for (const int32_t workers : {1, 8}) {
    SetSideBySideLimit(workers);
    MakeLongTuneSong();
    RenderSong();
    ASSERT_TRUE(sink_.Messages.empty()) << workers;
    EXPECT_EQ(SongFirstCell, 1);
    EXPECT_EQ(CurSong.SongWave.Length, 890931) << workers;
    EXPECT_EQ(Checksum(CurSong.SongWave), 2416285335362522177u) << workers;
    if (workers == 1) {
      one_at_a_time = CurSong.SongWave;
    } else {
      EXPECT_EQ(CurSong.SongWave, one_at_a_time);
    }
  }
}

}  // namespace
