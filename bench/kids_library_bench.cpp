// The choosers' libraries: a hundred tunes read from the tunes folder (goal: 0.5 s), the tune
// chooser's full grid redrawn (goal: 16 ms), two hundred beats read (goal: 200 ms) and the beat
// chooser opened on them (goal: 300 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "kids/engine/process_values.h"
#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/ui/beat_library.h"
#include "kids/ui/beat_sel_frm.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/tune_library.h"
#include "kids/ui/tune_sel_frm.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/picture_file.h"
#include "platform/ui/image_picture_reader.h"

using namespace totloom;

namespace {

// The application, the window pictures and a tunes folder of a hundred tunes, made once.
struct Library {
  Library() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The platform choice set above has to come first, since Qt reads it while the application
    // object is built. QApplication keeps references to argc and argv, so both are members that
    // live as long as the library does.
    app = new QApplication(argc, argv);
    AppPath = platform::PrivateTempFolder();
    AppName = "totloom_bench";
    pictures.Load(std::string(SUITE_BIN_DIR) + "/pictures/totloom");
    TunesFolder = AppPath + "/tunes_bench/";
    platform::MakeFolderPath(TunesFolder);
    TunOpnSavClass files;
    for (int i = 1; i <= 100; ++i) {
      // Save_Tune is given only a path, so the tune is built in the global LoadedTune, reset on
      // each pass to keep one tune's settings out of the next.
      InitTune(LoadedTune);
      LoadedTune.Name = "Tune " + std::to_string(i);
      LoadedTune.CreatedBy = i % 3 == 0 ? "Quillavant" : "Me";
      // Turns on steps 1, 4, 7, 10, 13 and 16.
      for (int32_t s = 1; s <= 16; s += 3) LoadedTune.Steps[s].On = 1;
      files.Save_Tune(TunesFolder + LoadedTune.Name + ".QvTun");
    }
    // Two hundred beats: a short wave and a picture each.
    platform::SetPictureFileReader(&picture_reader);
    BeatsFolder = AppPath + "/beats_bench/";
    platform::MakeFolderPath(BeatsFolder);
    // The length is given because the bytes contain zeros: built from the pointer alone, the
    // string would end after five characters.
    const std::string wave(
        "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x44\xAC\0\0\x88\x58\1\0"
        "\2\0\x10\0data\4\0\0\0\1\0\2\0",
        48);
    for (int i = 1; i <= 200; ++i) {
      const std::string name = BeatsFolder + "Beat " + std::to_string(i);
      std::FILE* file = std::fopen((name + ".wav").c_str(), "wb");
      std::fwrite(wave.data(), 1, wave.size(), file);
      std::fclose(file);
      QImage picture(32, 32, QImage::Format_RGB32);
      // Hues 1 to 200 at one saturation and brightness, so no two beats share a hue.
      picture.fill(QColor::fromHsv(i % 360, 200, 220));
      // The picture takes the wave's base name, as in "Beat 7.wav" and "Beat 7.bmp".
      picture.save(QString::fromStdString(name + ".bmp"), "BMP");
    }
  }
  int argc = 1;
  char name[8] = "bench";
  char* argv[2] = {name, nullptr};
  QApplication* app;
  KidsPictures pictures;
  platform::ui::ImagePictureReader picture_reader;
};

// Built on the first call and kept until the program ends, so the benchmarks here share one
// QApplication and one set of files, whichever of them runs first.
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
  // The count is global and BM_LoadHundredTunes may have left it filled, so it is cleared before
  // the chooser is made.
  TuneLibraryCount = 0;
  TuneSelFrm chooser(nullptr, library.pictures);
  chooser.ChosenName = "Tune 7";
  chooser.LoadTuneFiles();
  chooser.LoadTuneFiles();
  chooser.show();
  for (auto _ : state) {
    chooser.RefreshShowAllPic();
    // repaint() paints before it returns. A queued update() would wait for an event loop, which
    // does not run here, and the painting would go untimed.
    chooser.Grid.ShowAllPic->repaint();
  }
}
BENCHMARK(BM_RedrawTuneGrid)->Unit(benchmark::kMillisecond);

void BM_ReadTwoHundredBeats(benchmark::State& state) {
  Shared();
  // One list serves all the passes, so after the first pass each read starts from a list already
  // filled.
  BeatLibraryList list;
  for (auto _ : state) {
    ReadBeatLibrary(list);
    benchmark::DoNotOptimize(list.BeatLibraryCount);
  }
}
BENCHMARK(BM_ReadTwoHundredBeats)->Unit(benchmark::kMillisecond);

void BM_OpenBeatChooser(benchmark::State& state) {
  Library& library = Shared();
  for (auto _ : state) {
    // The chooser is made inside the loop, so its construction and its destruction at the end of
    // the pass are both timed.
    BeatSelFrm chooser(nullptr, library.pictures);
    // Set before the beats are loaded, and in lower case although the file is named "Beat 150".
    chooser.List.ChosenName = "beat 150";
    chooser.LoadBeatFiles();
    chooser.show();
    chooser.repaint();
  }
}
BENCHMARK(BM_OpenBeatChooser)->Unit(benchmark::kMillisecond);

}  // namespace
