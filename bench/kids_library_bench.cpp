// The choosers' libraries: a hundred tunes read from the tunes folder (goal: 0.5 s) and the tune
// chooser's full grid redrawn (goal: 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "kids/engine/process_values.h"
#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/tune_library.h"
#include "kids/ui/tune_sel_frm.h"
#include "platform/files.h"
#include "platform/folder_path.h"

using namespace totloom;

namespace {

// The application, the window pictures and a tunes folder of a hundred tunes, made once.
struct Library {
  Library() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = new QApplication(argc, argv);
    AppPath = platform::PrivateTempFolder();
    AppName = "totloom_bench";
    pictures.Load(std::string(SUITE_BIN_DIR) + "/pictures/totloom");
    TunesFolder = AppPath + "/tunes_bench/";
    platform::MakeFolderPath(TunesFolder);
    TunOpnSavClass files;
    for (int i = 1; i <= 100; ++i) {
      InitTune(LoadedTune);
      LoadedTune.Name = "Tune " + std::to_string(i);
      LoadedTune.CreatedBy = i % 3 == 0 ? "Quillavant" : "Me";
      for (int32_t s = 1; s <= 16; s += 3) LoadedTune.Steps[s].On = 1;
      files.Save_Tune(TunesFolder + LoadedTune.Name + ".QvTun");
    }
  }
  int argc = 1;
  char name[8] = "bench";
  char* argv[2] = {name, nullptr};
  QApplication* app;
  KidsPictures pictures;
};

Library& Shared() {
  static Library library;
  return library;
}

void BM_LoadHundredTunes(benchmark::State& state) {
  Shared();
  TunOpnSavClass reader;
  for (auto _ : state) {
    LoadTuneLibrary(reader);
    benchmark::DoNotOptimize(TuneLibraryCount);
  }
}
BENCHMARK(BM_LoadHundredTunes)->Unit(benchmark::kMillisecond);

void BM_RedrawTuneGrid(benchmark::State& state) {
  Library& library = Shared();
  TuneLibraryCount = 0;
  TuneSelFrm chooser(nullptr, library.pictures);
  chooser.ChosenName = "Tune 7";
  chooser.LoadTuneFiles();
  chooser.LoadTuneFiles();
  chooser.show();
  for (auto _ : state) {
    chooser.RefreshShowAllPic();
    chooser.Grid.ShowAllPic->repaint();
  }
}
BENCHMARK(BM_RedrawTuneGrid)->Unit(benchmark::kMillisecond);

}  // namespace
