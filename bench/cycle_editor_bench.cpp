// The music-cycle editor's hot paths: a whole repaint of the pattern grid (one frame of a
// resize drag), a play pointer routine (every tick of the play-position timer), the output
// view after one block's pitch changed, a pointer move over the grid, a field applied, and in the
// property box the piano roll repainted (it follows a dragged thumb), a slider's drag step and a
// key clicked.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdlib>
#include <memory>
#include <string>

#include "composer/cycle_editor/picture_box.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/skin/image_process_frm.h"
#include "composer/skin/slider.h"
#include "composer/skin/trans_display.h"
#include "playback/play_state.h"

using namespace songloom;

namespace {

// A 3-second cycle of 200 ticks; each pattern `blocks` blocks of a half-second source wave.
void MakeSong(int32_t patterns, int32_t blocks, int32_t repeats) {
  Song = SongType{};
  Song.CycleTime = 3.0f;
  Song.TicksPerCycle = 200;
  Song.TickTime = 0.015f;
  Song.TempoTickTime = 0.015f;
  Song.Tempo = 100;
  WaveType source;
  source.Bits = 16;
  source.Channels = 2;
  source.SampleRate = 44100;
  source.Length = 22050;
  source.Left.Redim(source.Length);
  source.Right.Redim(source.Length);
  for (int32_t i = 1; i <= source.Length; ++i) {
    source.Left[i] = static_cast<int16_t>((i % 100) * 200 - 10000);
    source.Right[i] = source.Left[i];
  }
  Song.LoadedWaves.Redim(1);
  Song.LoadedWaveCount = 1;
  Song.LoadedWaves[1].Wave = source;
  Song.LoadedWaves[1].ChangeStamp = 3;
  Song.Tracks.Redim(1);
  Song.TrackCount = 1;
  Song.CurTrack = 1;
  TrackType& track = Song.Tracks[1];
  track.Kind = TrackKind_BarCycle;
  track.Tunes.Redim(patterns);
  track.TuneCount = patterns;
  track.CurTune = 1;
  for (int32_t t = 1; t <= patterns; ++t) {
    TuneType& tune = track.Tunes[t];
    tune.TicksPerCycle = 200;
    tune.Repeats = repeats;
    tune.Volume = 100;
    tune.TrimHeight = 100;
    tune.ChangeStamp = t;
    tune.Blocks.Redim(blocks);
    tune.BlockCount = blocks;
    tune.CurBlock = 1;
    for (int32_t b = 1; b <= blocks; ++b) {
      tune.Blocks[b] = NoteType{.SourceNo = 1,
                                .StartTick = (b - 1) * 200 / blocks,
                                .Pitch = b % 7 - 3,
                                .Volume = 100,
                                .TrimHeight = 100,
                                .ChangeStamp = b,
                                .PreparedStamp = -1};
    }
  }
}

// The mixing client, with no server behind it: what it sends goes nowhere.
class NoMixer final : public platform::localserver::Dispatch {
 public:
  platform::localserver::Value Invoke(int32_t, platform::localserver::ArgList&) override {
    return {};
  }
};

struct Editor {
  Editor() {
    LocalMixer = std::make_unique<LocalMixerClass>(std::make_shared<NoMixer>());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cycle_editor_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    const std::string bin = SUITE_BIN_DIR;
    ImageProcessFrm::Load(32, bin + "/skin");
    form = std::make_unique<TrackSrcFrm>(bin + "/pictures/TrackSrcFrm");
  }
  std::unique_ptr<QApplication> app;
  std::unique_ptr<TrackSrcFrm> form;
};

void BM_TuneDrawAll(benchmark::State& state) {
  MakeSong(16, 32, 1);
  Editor editor;
  editor.form->FillUpForm();
  editor.form->TunFramPic->resize(1000, 600);
  for (auto _ : state) editor.form->Tune_DrawAll();
}
BENCHMARK(BM_TuneDrawAll)->Unit(benchmark::kMillisecond);

void BM_UpdateTunPlayPointer(benchmark::State& state) {
  MakeSong(1, 4, 1);
  Editor editor;
  editor.form->FillUpForm();
  playback::PlayState = 1;
  PlayKind = PlayKind_Cycle;
  int32_t position = 1;
  for (auto _ : state) {
    playback::PlayPosition = position;
    position = position % 100000 + 441;
    editor.form->UpdateTunPlayPointer();
  }
  playback::PlayState = 0;
}
BENCHMARK(BM_UpdateTunPlayPointer)->Unit(benchmark::kMicrosecond);

void BM_TrackDrawOutputWaveAfterAPitchChange(benchmark::State& state) {
  MakeSong(8, 16, 4);
  Editor editor;
  editor.form->FillUpForm();
  NoteType& block = Song.Tracks[1].Tunes[3].Blocks[5];
  for (auto _ : state) {
    block.Pitch = block.Pitch == 2 ? 3 : 2;
    ++block.ChangeStamp;
    ++Song.Tracks[1].Tunes[3].ChangeStamp;
    editor.form->Track_DrawOutputWave();
  }
}
BENCHMARK(BM_TrackDrawOutputWaveAfterAPitchChange)->Unit(benchmark::kMillisecond);

// A pointer move over the open strip of a 16-pattern bar cycle: the property button and the
// highlight move, no row is repainted.
void BM_GridPointerMove(benchmark::State& state) {
  MakeSong(16, 32, 1);
  Editor editor;
  editor.form->FillUpForm();
  editor.form->TunFramPic->resize(1000, 600);
  editor.form->Tune_DrawAll();
  float x = 10;
  for (auto _ : state) {
    x = x > 900 ? 10 : x + 7;
    editor.form->TunFramPic_MouseMove(0, 0, x, 30);
  }
}
BENCHMARK(BM_GridPointerMove)->Unit(benchmark::kMicrosecond);

// A pattern's duration typed and applied: stored, the cycle of 8 patterns rendered again and
// the grid redrawn.
void BM_PatternFieldApply(benchmark::State& state) {
  MakeSong(8, 16, 1);
  Editor editor;
  editor.form->FillUpForm();
  int32_t ticks = 200;
  for (auto _ : state) {
    ticks = ticks == 200 ? 199 : 200;
    editor.form->TuneDurTxt->SetText(QString::number(ticks));
    int16_t enter = 13;
    editor.form->PatternField_KeyPress(TrackSrcFrm::PatternField::Duration, editor.form->TuneDurTxt,
                                       enter);
  }
}
BENCHMARK(BM_PatternFieldApply)->Unit(benchmark::kMillisecond);

// The property box shown for block 5 of pattern 3 of a 16-pattern bar cycle.
void ShowPropertyBox(Editor& editor) {
  MakeSong(16, 32, 1);
  editor.form->FillUpForm();
  editor.form->TunFramPic->resize(1000, 600);
  editor.form->PianoRollPic->resize(400, 46);
  Song.Tracks[1].CurTune = 3;
  editor.form->PropTuneNo = 3;
  editor.form->PropNoteNo = 5;
  editor.form->Note_ShowPitch();
}

void BM_PianoRollDraw(benchmark::State& state) {
  Editor editor;
  ShowPropertyBox(editor);
  int32_t scroll = 20;
  for (auto _ : state) {
    scroll = scroll == 100 ? 20 : scroll + 1;
    editor.form->PianoRollScroll->setValue(scroll);
  }
}
BENCHMARK(BM_PianoRollDraw)->Unit(benchmark::kMicrosecond);

// One step of a slider's drag: the label shows the value.
void BM_NoteSliderScroll(benchmark::State& state) {
  Editor editor;
  ShowPropertyBox(editor);
  int32_t value = 0;
  for (auto _ : state) {
    value = value == 50 ? -50 : value + 1;
    emit editor.form->FlPanSlider->ValueSliding(value);
  }
}
BENCHMARK(BM_NoteSliderScroll)->Unit(benchmark::kMicrosecond);

// A key of the roll clicked: the pitch stored, the row repainted, the cycle rendered and drawn.
void BM_PianoKeyClick(benchmark::State& state) {
  Editor editor;
  ShowPropertyBox(editor);
  // C and C sharp of the octave of pitch 0, which starts at the roll's middle at scroll 60.
  bool sharp = false;
  for (auto _ : state) {
    sharp = !sharp;
    editor.form->PianoRollPic_MouseDown(1, 0, sharp ? 207 : 201, sharp ? 10 : 35);
  }
}
BENCHMARK(BM_PianoKeyClick)->Unit(benchmark::kMillisecond);

}  // namespace
