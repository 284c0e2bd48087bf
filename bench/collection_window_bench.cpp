// The collection window: a group of 1,000 present files listed, and a resize laid out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSize>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "composer/collection/wav_src_frm.h"
#include "composer/engine/collection.h"
#include "composer/skin/image_process_frm.h"
#include "platform/run_program.h"
#include "platform/ui/screen_size.h"

using namespace songloom;
using namespace platform;

namespace {

constexpr int kFiles = 1000;

// The application, the skin pictures and a folder of 1,000 short wave files, made once.
struct Setting {
  Setting() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = std::make_unique<QApplication>(argc, argv);
    ImageProcessFrm::Load(32, std::string(SUITE_BIN_DIR) + "/skin");
    ui::SetScreenSize(QSize(1000, 800));
    char folder_template[] = "/tmp/collection_bench_XXXXXX";
    folder = ::mkdtemp(folder_template);
    const std::string first = folder + "/1.wav";
    RunProgram({"sox", "-V1", "-n", "-r", "44100", "-b", "16", "-c", "1", first, "synth", "0.1",
                "sine", "440"},
               std::chrono::seconds(20));
    Collection.GroupCount = 1;
    Collection.Groups.Redim(1);
    CollectionGroupType& group = Collection.Groups[1];
    group.ItemCount = kFiles;
    group.Items.Redim(kFiles);
    for (int i = 1; i <= kFiles; ++i) {
      const std::string name = std::to_string(i) + ".wav";
      if (i > 1) std::filesystem::copy_file(first, folder + "/" + name);
      group.Items[i] = {.FileName = name, .Folder = folder};
    }
    Collection.CurrentGroup = 1;
    window = std::make_unique<WavSrcFrm>();
    window->State().FileForWhichOne = -1;
    window->State().SelectedGroup = 1;
    window->RefreshCollections();
  }
  ~Setting() { std::filesystem::remove_all(folder); }

  int argc = 1;
  char name[16] = "bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  std::string folder;
  std::unique_ptr<WavSrcFrm> window;
};

Setting& Shared() {
  static Setting setting;
  return setting;
}

void BM_RefreshCollectionGrp(benchmark::State& state) {
  WavSrcFrm& window = *Shared().window;
  for (auto _ : state) window.RefreshCollectionGrp();
}
BENCHMARK(BM_RefreshCollectionGrp)->Unit(benchmark::kMillisecond);

void BM_Resize(benchmark::State& state) {
  WavSrcFrm& window = *Shared().window;
  int step = 0;
  for (auto _ : state) {
    window.resize(800 + (++step % 2) * 50, 600);
    window.Layout_Apply();
  }
}
BENCHMARK(BM_Resize)->Unit(benchmark::kMillisecond);

}  // namespace
