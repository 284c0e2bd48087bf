// The recording dialog's and the audio editor's hot paths: a poll that brings new values (goal:
// 2 ms with its bars and progress), the editor's redraw of a two-minute stereo recording (goal:
// 16 ms), and a delete or a volume change on it (goal: 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdlib>

#include "kids/engine/process_values.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_records.h"
#include "kids/ui/audio_edit_frm.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/recd_frm.h"
#include "platform/files.h"
#include "tests/kids/ui/fake_recording_libraries.h"

using namespace totloom;

namespace {

// Two minutes of stereo sound.
WaveType TwoMinutes() {
  WaveType wave = NewWave();
  // 5,292,000 samples per channel.
  wave.Length = 120 * 44100;
  wave.Left.Redim(wave.Length);
  wave.Right.Redim(wave.Length);
  for (int32_t i = 1; i <= wave.Length; ++i) {
    // The channels get different pitches, about 218 Hz and 119 Hz, and both peaks fit in 16 bits.
    wave.Left[i] = int16_t(12000 * std::sin(i * 0.031));
    wave.Right[i] = int16_t(9000 * std::sin(i * 0.017));
  }
  return wave;
}

struct Bench {
  Bench() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Has to exist before the pictures load and before any widget is made; it refers to argc and
    // argv, which are therefore members.
    app = new QApplication(argc, argv);
    AppPath = platform::PrivateTempFolder();
    AppName = "totloom_bench";
    pictures.Load(std::string(SUITE_BIN_DIR) + "/pictures/totloom");
    NewSong();
    // Track 1 is turned into an audio track only after NewSong() has set up the song.
    CurSong.Tracks[1].Kind = kAudioTrack;
    CurSong.Tracks[1].Audio = TwoMinutes();
  }
  int argc = 1;
  char name[8] = "bench";
  char* argv[2] = {name, nullptr};
  QApplication* app;
  KidsPictures pictures;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void BM_RecordPollWithNewValues(benchmark::State& state) {
  Bench& bench = Shared();
  // The fakes are declared before the dialog, so they are destroyed after it.
  FakeCapture capture;
  FakeMixer mixer;
  Recd_Frm dialog(nullptr, bench.pictures);
  dialog.InitilizeForm();
  dialog.InitilizeDriver();
  dialog.StartCapture();
  dialog.show();
  capture.State = 2;
  for (auto _ : state) {
    // A new mark on each pass makes every poll bring changed values. The levels derived from it
    // wrap below 32,768 to fit int16_t: mark 338 gives 338 * 97 = 32,786, which becomes 18.
    ++capture.Mark;
    capture.Blocks = capture.Mark % 300;
    capture.LeftLevel = int16_t(capture.Mark * 97 % 32768);
    capture.RightLevel = int16_t(capture.Mark * 51 % 32768);
    dialog.PollCapture();
    // Runs the repaints the poll has queued, so painting is part of the measured time.
    QApplication::processEvents();
  }
}
BENCHMARK(BM_RecordPollWithNewValues)->Unit(benchmark::kMillisecond);

void BM_AudioEditorRedrawTwoMinutes(benchmark::State& state) {
  Bench& bench = Shared();
  AudioEditFrm editor(nullptr, bench.pictures);
  editor.UpdateFormWithCurrentTrack(1);
  editor.show();
  int x = 0;
  for (auto _ : state) {
    // A click, which redraws the whole view.
    editor.WavePicMouseDown(++x % 300);
    // Released 50 to the right of the press: the first pass presses at 1 and releases at 51.
    editor.WavePicMouseUp(x % 300 + 50);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_AudioEditorRedrawTwoMinutes)->Unit(benchmark::kMillisecond);

void BM_AudioEditorEdits(benchmark::State& state) {
  Bench& bench = Shared();
  AudioEditFrm editor(nullptr, bench.pictures);
  editor.UpdateFormWithCurrentTrack(1);
  // An untouched copy, since each edit changes EditWave.
  const WaveType whole = editor.EditWave;
  const bool remove = state.range(0) == 1;
  for (auto _ : state) {
    // Restoring the whole recording is kept out of the timing; the selection is set again as well,
    // from second 1 to second 60.
    state.PauseTiming();
    editor.EditWave = whole;
    editor.EditView.SelStart = 44100;
    editor.EditView.SelEnd = 60 * 44100;
    state.ResumeTiming();
    if (remove) {
      editor.DeleteSelection();
    } else {
      editor.ChangeSelectionVolume(0);
    }
  }
}
// Runs the body twice, with 0 for the volume change and 1 for the delete.
BENCHMARK(BM_AudioEditorEdits)->Arg(0)->Arg(1)->ArgName("delete")->Unit(benchmark::kMillisecond);

}  // namespace
