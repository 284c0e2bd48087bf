// The block view, the output view, the play pointers and the play time.
#include <QLabel>

#include "composer/engine/play_dispatch.h"
#include "platform/ui/picture_box.h"
#include "playback/play_state.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

class CycleWaveViewsTest : public CycleEditorTest {
 protected:
  // The play state is global and outlives the fixture, so it is reset here lest the next test
  // start with something playing.
  void TearDown() override {
    playback::PlayState = 0;
    playback::PlayPosition = 0;
    PlayKind = 0;
    CycleEditorTest::TearDown();
  }
  // A mono 16-bit wave of that many samples at 44100 Hz as source 1.
  void UseSource(int32_t samples) {
    WaveType wave;
    wave.Bits = 16;
    wave.Channels = 1;
    wave.SampleRate = 44100;
    wave.Length = samples;
    wave.Left.Redim(samples);
    // A sawtooth that repeats every 50 samples and peaks at 49 * 300 = 14700, well within 16 bits.
    for (int32_t i = 1; i <= samples; ++i) wave.Left[i] = static_cast<int16_t>((i % 50) * 300);
    Song.LoadedWaves.Redim(1);
    Song.LoadedWaveCount = 1;
    Song.LoadedWaves[1].Wave = wave;
    Song.LoadedWaves[1].ChangeStamp = 5;
  }
};

TEST_F(CycleWaveViewsTest, DurationOfTheRenderedCycle) {
  // 143325 samples at 44100 Hz last 3.25 s.
  UseSource(143325);
  TuneType tune = TestTune({0});
  tune.Blocks[1].SourceNo = 1;
  UseTrack(TrackKind_SingleFile, {tune});
  Form().FillUpForm();
  EXPECT_EQ(Form().DurLbl->text().toStdString(), "3.25");

  TuneType muted = TestTune({0});
  // With its only pattern muted the cycle has no duration to show, and the label is empty rather
  // than zero.
  muted.Mute = 1;
  UseTrack(TrackKind_BarCycle, {muted});
  Form().FillUpForm();
  EXPECT_EQ(Form().DurLbl->text().toStdString(), "");
}

TEST_F(CycleWaveViewsTest, HiddenSourceBoxIsNotDrawnAndShowingItPlacesThePointer) {
  UseSource(4410);
  TuneType tune = TestTune({0, 4});
  tune.Blocks[2].SourceNo = 1;
  tune.Blocks[2].PreparedStamp = -1;
  UseTrack(TrackKind_BarCycle, {tune});
  Form().FillUpForm();
  Form().PropTuneNo = 1;
  Form().PropNoteNo = 2;
  // Set again after filling the form, so that only the drawing call below can change it. The stamp
  // serves as the sign that the wave was prepared.
  Current().Tunes[1].Blocks[2].PreparedStamp = -1;
  const int32_t stamp = -1;
  Form().Note_DrawWave();
  EXPECT_EQ(Current().Tunes[1].Blocks[2].PreparedStamp, stamp);

  playback::PlayState = 1;
  PlayKind = PlayKind_Note;
  // Half of the 4410 samples, so the pointer belongs in the middle of the box; two pixels are
  // allowed for rounding.
  playback::PlayPosition = 2205;
  Form().SrcFramPic->show();
  Form().Note_DrawWave();
  EXPECT_NE(Current().Tunes[1].Blocks[2].PreparedStamp, stamp);
  const int32_t width = Form().WavDisplayPic->width();
  EXPECT_NEAR(Form().WavPlayPointerShp->x(), width / 2, 2);
}

TEST_F(CycleWaveViewsTest, PointerFollowsThePlayPositionInsideTheZoomedView) {
  Form().FillUpForm();
  Form().TrackWaveView.StartPos = 1001;
  Form().TrackWaveView.XScale = 0.5;
  const int32_t width = Form().TunDisplayPic->width();
  struct Case {
    int32_t state;
    int32_t kind;
    int32_t position;
    int32_t x;
  };
  // The pointer's x is (position - StartPos) * XScale: (1201 - 1001) * 0.5 = 100. At -2 it is out
  // of sight, which is also expected exactly at the view's start and at 1001 + 2 * width, where x
  // would equal the width. State 2 shows it as state 1 does.
  const Case cases[] = {
      {.state = 1, .kind = PlayKind_Cycle, .position = 1201, .x = 100},
      {.state = 2, .kind = PlayKind_Cycle, .position = 1203, .x = 101},
      {.state = 1, .kind = PlayKind_Cycle, .position = 1001, .x = -2},
      {.state = 1, .kind = PlayKind_Cycle, .position = 900, .x = -2},
      {.state = 1, .kind = PlayKind_Cycle, .position = 1001 + 2 * width, .x = -2},
      {.state = 0, .kind = PlayKind_Cycle, .position = 1201, .x = -2},
      {.state = 1, .kind = PlayKind_Pattern, .position = 1201, .x = -2},
  };
  for (const Case& c : cases) {
    playback::PlayState = c.state;
    PlayKind = c.kind;
    playback::PlayPosition = c.position;
    Form().UpdateTunPlayPointer();
    EXPECT_EQ(Form().TunPlayPointerShp->x(), c.x) << c.position;
    // The time depends only on the state and kind of play, so it is shown even when the position
    // lies outside the zoomed view.
    EXPECT_EQ(Form().PlayingPosLbl->text().isEmpty(), c.state == 0 || c.kind != PlayKind_Cycle);
  }
}

TEST_F(CycleWaveViewsTest, PatternPlayShowsTheTimeAndTheEndHidesOnlyTheOutputPointer) {
  Form().FillUpForm();
  // A position no update here would choose, so the last check can tell that the source pointer was
  // left alone.
  Form().WavPlayPointerShp->move(30, 0);
  playback::PlayState = 1;
  PlayKind = PlayKind_Pattern;
  // 2877525 / 44100 is 65.25 s, shown as minutes and two-digit seconds.
  playback::PlayPosition = 2877525;
  Form().UpdatePatternPlayPointer();
  EXPECT_EQ(Form().PlayingPosLbl->text().toStdString(), "1:05.25");
  EXPECT_EQ(Form().TunPlayPointerShp->x(), -2);

  PlayKind = PlayKind_Cycle;
  playback::PlayPosition = 100;
  // Cycle play fills in the time again, which gives the end call something to clear.
  Form().UpdateTunPlayPointer();
  Form().UpdateTunPlayPointerEnd();
  EXPECT_EQ(Form().PlayingPosLbl->text().toStdString(), "");
  EXPECT_EQ(Form().TunPlayPointerShp->x(), -2);
  EXPECT_EQ(Form().WavPlayPointerShp->x(), 30);
}

}  // namespace
