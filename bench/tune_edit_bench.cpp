// The tune editor's hot path: the whole grid drawn again after a click, 64 steps all on.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "kids/engine/process_values.h"
#include "kids/engine/song_model.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/tune_edit_frm.h"
#include "platform/files.h"

using namespace totloom;

namespace {

void BM_DrawTuneGrid64StepsOn(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  AppPath = platform::PrivateTempFolder();
  KidsFolder = AppPath + "/Kids/";
  BeatsFolder = KidsFolder + "Beats/";
  KidsPictures pictures;
  pictures.Load(std::string(SUITE_BIN_DIR) + "/pictures/totloom");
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

}  // namespace
