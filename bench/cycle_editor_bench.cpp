// The music-cycle editor's hot paths: a whole repaint of the pattern grid (one frame of a
// resize drag), a play pointer routine (every tick of the play-position timer), the output
// view after one block's pitch changed, a pointer move over the grid, a field applied, and in the
// property box the piano roll repainted (it follows a dragged thumb), a slider's drag step and a
// key clicked; the output view panned and the zoom box dragged, whose pointer moves move a
// picture only and whose release draws the view again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdlib>
#include <memory>
#include <string>

#include "composer/cycle_editor/pop_up_frame.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/skin/image_process_frm.h"
#include "composer/skin/slider.h"
#include "composer/skin/trans_display.h"
#include "platform/ui/picture_box.h"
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

// The output view of an 8-pattern cycle zoomed in to a tenth, its wave drawn.
void ShowZoomedOutput(Editor& editor) {
  MakeSong(8, 16, 4);
  editor.form->FillUpForm();
  editor.form->Track_DrawOutputWave();
  WaveViewType& view = editor.form->TrackWaveView;
  view.WholeWave = false;
  view.StartPos = view.WaveLength / 2;
  view.Width = view.WaveLength / 10;
  editor.form->Track_DrawOutputWave();
  editor.form->show();
  QApplication::processEvents();
}

// One pointer move of a pan: the snapshot follows the pointer and is painted there.
void BM_OutputViewPanMove(benchmark::State& state) {
  Editor editor;
  ShowZoomedOutput(editor);
  PictureBox& view = *editor.form->TunDisplayPic;
  emit view.MouseDown(1, 0, 300, 20);
  float x = 300;
  for (auto _ : state) {
    x = x > 400 ? 200 : x + 3;
    emit view.MouseMove(1, 0, x, 20);
    QApplication::processEvents();
  }
  emit view.MouseUp(1, 0, 300, 20);
}
BENCHMARK(BM_OutputViewPanMove)->Unit(benchmark::kMicrosecond);

// A short pan released: the view moved and drawn again.
void BM_OutputViewPanRelease(benchmark::State& state) {
  Editor editor;
  ShowZoomedOutput(editor);
  PictureBox& view = *editor.form->TunDisplayPic;
  float to = 280;
  for (auto _ : state) {
    to = to == 280 ? 320 : 280;
    emit view.MouseDown(1, 0, 300, 20);
    emit view.MouseMove(1, 0, to, 20);
    emit view.MouseUp(1, 0, to, 20);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_OutputViewPanRelease)->Unit(benchmark::kMillisecond);

// One pointer move of the zoom box's drag inside the block view.
void BM_ZoomBoxDragMove(benchmark::State& state) {
  Editor editor;
  ShowPropertyBox(editor);
  editor.form->show();
  editor.form->SrcFramPic->show();
  QApplication::processEvents();
  PopUpFrame& box = *editor.form->ZoomFlotFramPic[1];
  emit box.MouseDown(1, 0, 4, 4);
  float dx = 1;
  for (auto _ : state) {
    dx = -dx;
    emit box.MouseMove(1, 0, 4 + dx, 4);
    QApplication::processEvents();
  }
  emit box.MouseUp(1, 0, 4, 4);
}
BENCHMARK(BM_ZoomBoxDragMove)->Unit(benchmark::kMicrosecond);

}  // namespace
