// The song chooser's list: a thousand saved songs read from the songs folder, sorted and shown
// (goal: within 100 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <fstream>

#include "kids/engine/process_values.h"
#include "kids/ui/song_sel_frm.h"
#include "platform/files.h"
#include "platform/folder_path.h"

using namespace totloom;

namespace {

void BM_ListThousandSongs(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // These locals outlive the application, which refers to them. The chooser is declared after the
  // application and so is destroyed before it, as Qt requires of widgets.
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  AppPath = platform::PrivateTempFolder();
  AppName = "totloom_bench";
  SongsFolder = AppPath + "/songs_bench/";
  platform::MakeFolderPath(SongsFolder);
  for (int i = 0; i < 1000; ++i) {
    // Multiplying by 7919, which shares no factor with 1000, gives each number from 0 to 999 once
    // in scattered order: 0, 919, 838 and so on. The unnamed stream closes at once and leaves an
    // empty file.
    std::ofstream(SongsFolder + "Song number " + std::to_string((i * 7919) % 1000) + ".QvSng");
  }
  SongSelFrm chooser(nullptr);
  for (auto _ : state) {
    chooser.InitilizeThisWindow(kOpenMode);
    benchmark::DoNotOptimize(chooser.SongCount);
  }
  // The same thousand names in plain order.
  for (int i = 0; i < 1000; ++i) {
    std::remove((SongsFolder + "Song number " + std::to_string(i) + ".QvSng").c_str());
  }
}
BENCHMARK(BM_ListThousandSongs)->Unit(benchmark::kMillisecond);

}  // namespace
