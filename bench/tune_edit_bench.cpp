// The tune editor's hot paths: the whole grid drawn again after a click, 64 steps all on; a
// random tune on the starter library from the click to its first sound (made, drawn, rendered
// and handed to the player).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "kids/engine/pitch_shift.h"
#include "kids/engine/process_values.h"
#include "kids/engine/sine_wave.h"
#include "kids/engine/song_model.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/tune_edit_frm.h"
#include "platform/files.h"

using namespace totloom;

namespace {

// The application, the pictures and the starter library beside the programs, made once.
struct Bench {
  Bench() : library(Soundhatch5Library_Load(SUITE_BIN_DIR "/libsoundhatch5.so")) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = new QApplication(argc, argv);
    AppPath = platform::PrivateTempFolder();
    KidsFolder = std::string(SUITE_BIN_DIR) + "/Kids/";
    BeatsFolder = KidsFolder + "Beats/";
    StarsFolder = KidsFolder + "Stars/";
    pictures.Load(std::string(SUITE_BIN_DIR) + "/pictures/totloom");
    SetPitchLibrary(library.get());
    DefaultBeatWave = MakeSineWave();
  }
  int argc = 1;
  char name[8] = "bench";
  char* argv[2] = {name, nullptr};
  QApplication* app;
  KidsPictures pictures;
  std::unique_ptr<PitchLibrary> library;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void BM_DrawTuneGrid64StepsOn(benchmark::State& state) {
  const KidsPictures& pictures = Shared().pictures;
  InitTune(EditedTune);
  EditedTune.StepCount = 64;
  EditedTune.Steps.Redim(64);
  for (int32_t i = 1; i <= 64; ++i) {
    EditedTune.Steps[i] = NewStep();
    EditedTune.Steps[i].On = 1;
    EditedTune.Steps[i].PitchShift = i % 24 - 12;
    EditedTune.Steps[i].Volume = i * 3;
  }
  TuneEditFrm editor(nullptr, pictures);
  editor.UpdateThisTune();
  for (auto _ : state) editor.DrawTuneGrid();
}
BENCHMARK(BM_DrawTuneGrid64StepsOn)->Unit(benchmark::kMillisecond);

void BM_RandomTuneToItsSound(benchmark::State& state) {
  TuneEditFrm editor(nullptr, Shared().pictures);
  InitTune(EditedTune);
  editor.UpdateThisTune();
  for (auto _ : state) editor.RndTuneClick();
}
BENCHMARK(BM_RandomTuneToItsSound)->Unit(benchmark::kMillisecond);

}  // namespace
