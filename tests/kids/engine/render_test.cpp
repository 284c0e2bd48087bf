// Rendering steps, tunes, tracks and songs with a fake pitch library.
#include "kids/engine/render.h"

#include <gtest/gtest.h>

#include <vector>

#include "kids/engine/pitch_shift.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_records.h"
#include "tests/common/allocation_limit.h"
#include "tests/common/memory_figure.h"
#include "tests/common/recording_busy_pointer.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/fake_pitch_library.h"
#include "tests/kids/engine/kids_test_env.h"
#include "tests/kids/engine/recording_kids_views.h"

using namespace totloom;

namespace {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultBeatWave = MakeBeatWave(1000);
    NewSong();
  }
  static WaveType MakeBeatWave(int32_t length, Sample value = 1000) {
    return MakeWave(std::vector<Sample>(static_cast<size_t>(length), value),
                    std::vector<Sample>(static_cast<size_t>(length), value));
  }
  // A beat of the song; its wave already loaded.
  int32_t AddBeat(const WaveType& wave) {
    const int32_t n = ++CurSong.BeatCount;
    CurSong.Beats.RedimPreserve(n);
    CurSong.Beats[n] = BeatType{.Name = "B" + std::to_string(n), .Wave = wave, .Loaded = true};
    return n;
  }
  // Gives the track's tune steps new steps, every one on.
  static void SetOnSteps(KidsTrackType& track, int32_t steps) {
    track.Tune.StepCount = steps;
    track.Tune.Steps.Redim(steps);
    for (int32_t s = 1; s <= steps; ++s) {
      track.Tune.Steps[s] = NewStep();
      track.Tune.Steps[s].On = 1;
    }
  }
  static void Paint(KidsTrackType& track, int32_t from, int32_t to) {
    for (int32_t c = from; c <= to; ++c) track.Cells[c] = kCellPainted;
  }

  KidsTestFolder folder_;
  FakePitchLibrary library_;
  RecordingMessageSink sink_;
};

TEST(CellOffset, TempoTable) {
  EXPECT_EQ(CellOffset(0, 320), 0);
  EXPECT_EQ(CellOffset(1, 320), 8269);
  EXPECT_EQ(CellOffset(2, 320), 16538);
  EXPECT_EQ(CellOffset(3, 320), 24806);
}

TEST_F(RenderTest, TimeFactorsAndRatios) {
  struct Case {
    int32_t duration, pitch;
    float f, r;
  };
  const Case cases[] = {{.duration = 50, .pitch = 12, .f = 0.75f, .r = 2},
                        {.duration = 150, .pitch = 13, .f = 1.5f, .r = 2},
                        {.duration = 250, .pitch = -12, .f = 2, .r = 0.5f},
                        {.duration = -100, .pitch = 0, .f = 0.5f, .r = 1}};
  for (const Case& c : cases) {
    KidsStepType step = NewStep();
    step.On = 1;
    step.Duration = c.duration;
    step.PitchShift = c.pitch;
    RenderSongStep(step);
    ASSERT_FALSE(library_.Calls.empty());
    EXPECT_EQ(library_.Calls.back().f, c.f) << c.duration;
    EXPECT_EQ(library_.Calls.back().r, c.r) << c.pitch;
  }
}

TEST_F(RenderTest, CallSequenceAndRefusals) {
  KidsStepType step = NewStep();
  step.On = 1;
  const WaveType sound = RenderSongStep(step);
  ASSERT_EQ(library_.Calls.size(), 2u);  // left, then right
  EXPECT_EQ(library_.Calls[0].room, 4000);
  EXPECT_EQ(library_.Calls[0].rate, 44100);
  ASSERT_EQ(library_.Fetches.size(), 2u);
  EXPECT_EQ(library_.Fetches[0].handle, 5);
  EXPECT_EQ(library_.Fetches[0].count, 1000);
  EXPECT_EQ(sound.Length, 1000);

  struct Case {
    const char* name;
    int32_t result, handle, count;
  };
  for (const Case& c : {Case{.name = "result 0", .result = 0, .handle = 5, .count = -1},
                        Case{.name = "count 0", .result = 1, .handle = 5, .count = 0},
                        Case{.name = "handle 0", .result = 1, .handle = 0, .count = -1}}) {
    library_.Result = c.result;
    library_.HandleGiven = c.handle;
    library_.CountGiven = c.count;
    EXPECT_EQ(RenderSongStep(step).Length, 0) << c.name;
  }
}

TEST_F(RenderTest, EightBitSamplesAndShortBeats) {
  KidsStepType step = NewStep();
  step.On = 1;
  step.BeatNo = AddBeat(MakeWave(std::vector<Sample>(600, 127), {}, 8, 44100));
  // Converted to the song format (x 256) before the library sees it.
  EXPECT_EQ(RenderSongStep(step).Left[1], 127 * 256);

  KidsStepType eight = NewStep();
  eight.On = 1;
  SampleArray out;
  int32_t count = 0;
  ASSERT_TRUE(PitchShiftChannel(MakeWave(std::vector<Sample>(600, 127)).Left, 600, 44100, 8, 1, 1,
                                out, count));
  EXPECT_EQ(out[1], 127);  // 127 x 256 / 256; 128 would become 127

  for (const auto [length, sounding] :
       {std::pair{2, true}, {3, false}, {511, false}, {512, true}}) {
    library_.Calls.clear();
    step.BeatNo = AddBeat(MakeBeatWave(length));
    const WaveType sound = RenderSongStep(step);
    EXPECT_EQ(sound.Length > 0, sounding) << length;
    EXPECT_EQ(library_.Calls.empty(), length < 512) << length;
  }
}

TEST_F(RenderTest, AFailedRightChannelIsSilentAtTheLeftLength) {
  library_.RefuseCall = 2;
  KidsStepType step = NewStep();
  step.On = 1;
  const WaveType sound = RenderSongStep(step);
  EXPECT_EQ(sound.Length, 1000);
  EXPECT_EQ(sound.Left[10], 1000);
  EXPECT_EQ(sound.Right[10], 0);
  EXPECT_EQ(sound.Right.Upper(), 1000);
}

TEST_F(RenderTest, TuneCycleLengthAndEqualStepsRenderedOnce) {
  RecordingMainWindow window;
  RecordingBusyPointer pointer;
  KidsTuneType& tune = CurSong.Tracks[1].Tune;
  for (const std::vector<int32_t>& on : {std::vector<int32_t>{1}, {1, 5, 9, 16}, {16}}) {
    InitTune(tune);
    for (int32_t s : on) tune.Steps[s].On = 1;
    library_.Calls.clear();
    RenderTrackTune(tune);
    EXPECT_TRUE(tune.TuneWaveReady);
    EXPECT_EQ(tune.TuneWave.Length, 132301);
    EXPECT_EQ(library_.Calls.size(), 2u);  // one step rendered, the others share it
  }
  EXPECT_EQ(window.Calls.back(), "BusyPicture: hidden");
  EXPECT_EQ(pointer.Depth, 0);
  EXPECT_GT(pointer.Shown, 0);

  // A sound reaching past the end lengthens the cycle.
  InitTune(tune);
  tune.Steps[16].On = 1;
  tune.Steps[16].BeatNo = AddBeat(MakeBeatWave(20000));
  RenderTrackTune(tune);
  EXPECT_EQ(tune.TuneWave.Length, CellOffset(15, 320) + 20000);
}

TEST_F(RenderTest, CellWalks) {
  KidsTrackType& track = CurSong.Tracks[1];
  for (int32_t s = 1; s <= 8; ++s) {
    track.Tune.Steps[s].On = 1;
    track.Tune.Steps[s].BeatNo = AddBeat(MakeBeatWave(600, static_cast<Sample>(s)));
  }
  track.Tune.StepCount = 8;
  Paint(track, 10, 25);
  RenderTrack(1);
  EXPECT_EQ(track.FirstCell, 10);
  // Cell 10 + k plays step k mod 8 + 1.
  for (int32_t k = 0; k < 16; ++k) {
    EXPECT_EQ(track.TrackWave.Left[CellOffset(k, 320) + 1], k % 8 + 1) << k;
  }

  InitTrack(2);
  KidsTrackType& split = CurSong.Tracks[2];
  for (int32_t s = 1; s <= 3; ++s) {
    split.Tune.Steps[s].On = 1;
    split.Tune.Steps[s].BeatNo = track.Tune.Steps[s].BeatNo;
  }
  Paint(split, 10, 12);
  Paint(split, 14, 16);
  split.Cells[13] = kCellErased;
  RenderTrack(2);
  const std::vector<int32_t> expected = {1, 2, 3, 0, 1, 2, 3};
  for (int32_t k = 0; k < 7; ++k) {
    EXPECT_EQ(split.TrackWave.Left[CellOffset(k, 320) + 1], expected[static_cast<size_t>(k)]);
  }
}

TEST_F(RenderTest, AudioTracks) {
  KidsTrackType& track = CurSong.Tracks[1];
  track.Kind = kAudioTrack;
  std::vector<Sample> ramp(44100);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<Sample>(i % 30000 + 1);
  track.Audio = MakeWave(ramp, ramp);
  Paint(track, 1, 12);
  RenderAudioTrack(1);
  // 1 s plays from cell 1 and again from cell 7 (6 cells = 1.125 s >= 1 s).
  EXPECT_EQ(track.TrackWave.Left[1], 1);
  EXPECT_EQ(track.TrackWave.Left[CellOffset(6, 320) + 1], 1);
  EXPECT_EQ(track.TrackWave.Length, CellOffset(6, 320) + 44100);

  InitTrack(1);
  track.Kind = kAudioTrack;
  track.Audio = MakeWave(std::vector<Sample>(5 * 44100, 7), std::vector<Sample>(5 * 44100, 7));
  Paint(track, 630, 640);
  RenderAudioTrack(1);
  EXPECT_EQ(track.TrackWave.Length, 90956);

  // The song of one audio track from cell 5 starts with it.
  NewSong();
  CurSong.Tracks[2].Kind = kAudioTrack;
  CurSong.Tracks[2].Audio = MakeWave(ramp, ramp);
  Paint(CurSong.Tracks[2], 5, 20);
  RenderSong();
  EXPECT_EQ(SongFirstCell, 5);
  EXPECT_EQ(CurSong.SongWave.Left[1], 1);
}

TEST_F(RenderTest, StepsNoRunReachesAreNeitherRenderedNorHeard) {
  KidsTrackType& track = CurSong.Tracks[1];
  SetOnSteps(track, 20);
  for (int32_t s = 1; s <= 20; ++s) {
    track.Tune.Steps[s].BeatNo = AddBeat(MakeBeatWave(600, static_cast<Sample>(s)));
  }
  // The longest run is five cells: steps 6..20 never sound.
  Paint(track, 1, 3);
  Paint(track, 10, 14);
  RenderTrack(1);
  EXPECT_EQ(library_.Calls.size(), 10u);  // steps 1..5, left and right
  for (int32_t s = 1; s <= 20; ++s) EXPECT_EQ(track.Tune.Steps[s].StepWaveReady, s <= 5) << s;
  RenderSong();
  EXPECT_EQ(library_.Calls.size(), 10u);
  const WaveType track_wave = track.TrackWave;
  const WaveType song_wave = CurSong.SongWave;

  // With the unreached steps off (never placed, never rendered) the track and song are the same.
  for (int32_t s = 1; s <= 20; ++s) {
    track.Tune.Steps[s].On = s <= 5 ? 1 : 0;
    track.Tune.Steps[s].StepWaveReady = false;
  }
  track.TrackWaveReady = false;
  CurSong.SongWaveReady = false;
  RenderTrack(1);
  RenderSong();
  EXPECT_EQ(track.TrackWave, track_wave);
  EXPECT_EQ(CurSong.SongWave, song_wave);

  // A longer tune with one painted cell renders its first step only.
  InitTrack(1);
  SetOnSteps(track, 641);
  for (int32_t s = 1; s <= 641; ++s) track.Tune.Steps[s].PitchShift = s % 24 - 12;
  track.Cells[640] = kCellPainted;
  library_.Calls.clear();
  RenderTrack(1);
  EXPECT_EQ(library_.Calls.size(), 2u);
  EXPECT_EQ(track.TrackWave.Length, 1000);
}

TEST_F(RenderTest, OneStretchPerBeatPitchAndDurationWhateverTheVolumes) {
  struct Case {
    const char* name;
    int32_t pitch_a, pitch_b, duration_a, duration_b;
    size_t stretches;
  };
  const Case cases[] = {
      {.name = "volumes only",
       .pitch_a = 12,
       .pitch_b = 12,
       .duration_a = 200,
       .duration_b = 200,
       .stretches = 1},
      {.name = "12 and 13 sound as one octave",
       .pitch_a = 12,
       .pitch_b = 13,
       .duration_a = 200,
       .duration_b = 200,
       .stretches = 1},
      {.name = "200 % and 250 % both double",
       .pitch_a = 0,
       .pitch_b = 0,
       .duration_a = 200,
       .duration_b = 250,
       .stretches = 1},
      {.name = "two pitches",
       .pitch_a = 0,
       .pitch_b = 5,
       .duration_a = 100,
       .duration_b = 100,
       .stretches = 2},
      {.name = "two durations",
       .pitch_a = 0,
       .pitch_b = 0,
       .duration_a = 50,
       .duration_b = 150,
       .stretches = 2},
  };
  const WaveType beat = MakeBeatWave(2000, 9000);
  for (const Case& c : cases) {
    NewSong();
    const int32_t beat_no = AddBeat(beat);
    KidsTrackType& track = CurSong.Tracks[1];
    SetOnSteps(track, 64);
    for (int32_t s = 1; s <= 64; ++s) {
      KidsStepType& step = track.Tune.Steps[s];
      step.BeatNo = beat_no;
      step.Volume = s + 1;  // 2..65: no two steps alike
      step.PitchShift = s % 2 == 1 ? c.pitch_a : c.pitch_b;
      step.Duration = s % 2 == 1 ? c.duration_a : c.duration_b;
    }
    Paint(track, 1, 64);
    library_.Calls.clear();
    RenderTrack(1);
    EXPECT_EQ(library_.Calls.size(), 2 * c.stretches) << c.name;  // left and right each
    // Each step sounds as when it is stretched on its own.
    for (int32_t s = 1; s <= 64; ++s) {
      const KidsStepType& step = track.Tune.Steps[s];
      ASSERT_EQ(step.StepWave, RenderSongStep(step)) << c.name << " step " << s;
    }
  }

  // Steps carrying their own beats share a stretch by the beat's name.
  KidsTuneType tune;
  InitTune(tune);
  for (int32_t s = 1; s <= 16; ++s) {
    KidsStepType& step = tune.Steps[s];
    step.On = 1;
    step.Volume = 10 * s;
    step.Beat = BeatType{.Name = "mine", .Wave = beat, .Loaded = true};
  }
  library_.Calls.clear();
  RenderTune(tune);
  EXPECT_EQ(library_.Calls.size(), 2u);
  EXPECT_EQ(tune.Steps[3].StepWave.Left[1], 2700);  // 9000 x 30 %
}

// Two steps carrying beats of one name from different files (the beat replaced after the first
// step took it) sound each as its own file, though their settings agree; a step of the first
// file again borrows the first step's wave.
TEST_F(RenderTest, StepsOfOneBeatNameAndDifferentFilesSoundEachTheirOwn) {
  KidsTuneType tune;
  InitTune(tune);
  const char* stamps[] = {"A", "B", "A"};
  const Sample values[] = {3000, 5000, 3000};
  for (int32_t s = 1; s <= 3; ++s) {
    KidsStepType& step = tune.Steps[s];
    step.On = 1;
    step.Beat = BeatType{.Name = "mine",
                         .FileStamp = stamps[s - 1],
                         .Wave = MakeBeatWave(1000, values[s - 1]),
                         .Loaded = true};
  }
  library_.Calls.clear();
  RenderTune(tune);
  for (int32_t s = 1; s <= 3; ++s) {
    ASSERT_TRUE(tune.Steps[s].StepWaveReady) << s;
    EXPECT_EQ(tune.Steps[s].StepWave.Left[1], values[s - 1]) << s;
  }
  EXPECT_EQ(library_.Calls.size(), 4u);  // one stretch of each file, left and right
  EXPECT_EQ(tune.TuneWave.Left[CellOffset(1, 320) + 1], 5000);
}

// A song mixes the audio tracks whose waves are not ready inside its own mix, holding none of
// their waves, and sounds as when every track's wave was made first and placed.
TEST_F(RenderTest, AudioTracksMixInsideTheSongAsTheirOwnWaves) {
  NewSong();
  CurSong.TrackCount = 4;
  CurSong.Tracks.Redim(4);
  for (int32_t t = 1; t <= 4; ++t) InitTrack(t);
  KidsTrackType& music = CurSong.Tracks[1];
  music.Tune.Steps[1].On = 1;
  music.Tune.Steps[1].BeatNo = AddBeat(MakeBeatWave(30000, 20000));
  Paint(music, 4, 20);
  std::vector<Sample> ramp(60000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<Sample>(i % 32000);
  // Loud stereo audio in runs that are cut, loud mono audio at another rate, quiet audio.
  const WaveType audios[] = {MakeWave(ramp, ramp), MakeWave(ramp, {}, 16, 22050),
                             MakeBeatWave(5000, 300)};
  for (int32_t t = 2; t <= 4; ++t) {
    KidsTrackType& track = CurSong.Tracks[t];
    track.Kind = kAudioTrack;
    track.Audio = audios[t - 2];
    Paint(track, t, t + 1);
    Paint(track, 9, 30);
  }
  RenderSong();
  const WaveType grouped = CurSong.SongWave;
  EXPECT_EQ(SongFirstCell, 2);
  for (int32_t t = 2; t <= 4; ++t) EXPECT_FALSE(CurSong.Tracks[t].TrackWaveReady) << t;

  // Every audio track's wave made first: the song places them as they are.
  for (int32_t t = 2; t <= 4; ++t) RenderAudioTrack(t);
  CurSong.SongWaveReady = false;
  RenderSong();
  EXPECT_EQ(CurSong.SongWave, grouped);
  EXPECT_EQ(SongFirstCell, 2);
  EXPECT_TRUE(sink_.Messages.empty());
}

// An audio track whose cut copy there is no memory for is left silent with one message, as its
// own render leaves it, and the rest of the song sounds.
TEST_F(RenderTest, AnAudioTrackThatCannotBeCutIsLeftSilentAndTheSongGoesOn) {
  KidsTrackType& cut = CurSong.Tracks[1];
  cut.Kind = kAudioTrack;
  cut.Audio = MakeBeatWave(5 * 44100, 500);
  Paint(cut, 1, 8);  // 1.5 s of 5: a cut copy of 66150 samples a channel
  KidsTrackType& whole = CurSong.Tracks[2];
  whole.Kind = kAudioTrack;
  whole.Audio = MakeBeatWave(2000, 700);
  Paint(whole, 3, 3);
  {
    const ScopedAllocationLimit no_room_for_the_cut(100000);
    RenderSong();
  }
  EXPECT_TRUE(CurSong.SongWaveReady);
  EXPECT_TRUE(cut.TrackWaveReady);
  EXPECT_EQ(cut.TrackWave.Length, 0);
  EXPECT_EQ(SongFirstCell, 3);
  EXPECT_EQ(CurSong.SongWave.Length, 2000);
  EXPECT_EQ(CurSong.SongWave.Left[1], 700);
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Out of memory");
}

// At one cell a minute a step on the last cell lies 639 minutes after the first: a song of
// 6.8 GB, more than a WAVE file holds. The render stops before it sizes anything, says so once
// and leaves the song silent.
TEST_F(RenderTest, ASongPastTheBudgetStopsWithOutOfMemory) {
  CurSong.Tempo = 1;
  KidsTrackType& track = CurSong.Tracks[1];
  track.Tune.Steps[1].On = 1;
  track.Cells[1] = kCellPainted;
  track.Cells[640] = kCellPainted;
  RenderSong();
  EXPECT_TRUE(CurSong.SongWaveReady);
  EXPECT_EQ(CurSong.SongWave.Length, 0);
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Out of memory");
}

// A song whose steps and mix the budget cannot hold beside its stretches is refused before the
// library is asked for any stretch, with one message; one that it holds sounds as without the
// budget, and so does its track, its tune and, once its steps are ready, the song again.
TEST_F(RenderTest, ASongTheBudgetCannotHoldIsRefusedBeforeAnyStretch) {
  const auto make = [&] {
    NewSong();
    const int32_t beat_no = AddBeat(MakeBeatWave(20'000, 9000));
    CurSong.TrackCount = 2;
    CurSong.Tracks.Redim(2);
    for (int32_t t = 1; t <= 2; ++t) {
      InitTrack(t);
      KidsTrackType& track = CurSong.Tracks[t];
      SetOnSteps(track, 32);
      for (int32_t s = 1; s <= 32; ++s) {
        track.Tune.Steps[s].BeatNo = beat_no;
        track.Tune.Steps[s].Volume = 2 * s + t;  // one stretch, 64 step waves of 80 kB
      }
      Paint(track, 1, 32);
    }
  };
  make();
  RenderSong();
  const WaveType whole = CurSong.SongWave;
  ASSERT_GT(whole.Length, 0);
  ASSERT_TRUE(sink_.Messages.empty());

  struct Case {
    const char* name;
    uint64_t memory;
    bool held;
  };
  const Case cases[] = {
      // Room for the stretch and its work, not for the 5 MB of steps.
      {.name = "refused", .memory = 2 * (6u << 20), .held = false},
      {.name = "held", .memory = 2 * (8u << 20), .held = true},
  };
  for (const Case& c : cases) {
    make();
    library_.Calls.clear();
    sink_.Messages.clear();
    const MemoryFigure memory(c.memory);
    RenderSong();
    EXPECT_TRUE(CurSong.SongWaveReady) << c.name;
    if (c.held) {
      EXPECT_EQ(CurSong.SongWave, whole) << c.name;
      EXPECT_TRUE(sink_.Messages.empty()) << c.name;
      // Its steps ready, the song is mixed again within the budget, the steps counted as read.
      CurSong.SongWaveReady = false;
      RenderSong();
      EXPECT_EQ(CurSong.SongWave, whole);
      RenderTrack(1);
      EXPECT_GT(CurSong.Tracks[1].TrackWave.Length, 0);
      EXPECT_TRUE(sink_.Messages.empty()) << c.name;
    } else {
      EXPECT_TRUE(library_.Calls.empty()) << c.name;
      EXPECT_EQ(CurSong.SongWave.Length, 0) << c.name;
      ASSERT_EQ(sink_.Messages.size(), 1u) << c.name;
      EXPECT_EQ(sink_.Messages[0].Text, "Out of memory");
    }
  }
}

TEST_F(RenderTest, SongRendersOnceAndTempoZeroFailsOnce) {
  KidsTrackType& track = CurSong.Tracks[1];
  track.Tune.Steps[1].On = 1;
  Paint(track, 3, 4);
  RenderSong();
  EXPECT_TRUE(CurSong.SongWaveReady);
  EXPECT_EQ(SongFirstCell, 3);
  EXPECT_EQ(CurSong.SongWave.Length, 1000);
  library_.Calls.clear();
  RenderSong();
  CurSong.SongWaveReady = false;
  RenderSong();  // the steps are still ready: only the mix
  EXPECT_TRUE(library_.Calls.empty());

  CurSong.Tempo = 0;
  CurSong.SongWaveReady = false;
  RenderSong();
  EXPECT_TRUE(CurSong.SongWaveReady);
  EXPECT_EQ(CurSong.SongWave.Length, 0);
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Overflow");
  RenderSong();
  EXPECT_EQ(sink_.Messages.size(), 1u);
}

}  // namespace
