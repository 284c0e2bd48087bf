// The collection window: a group of 1,000 present files listed, a three-minute file selected
// and dragged, and a resize laid out.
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
#include "platform/memory_policy.h"
#include "platform/message_sink.h"
#include "platform/run_program.h"
#include "platform/ui/screen_size.h"

using namespace songloom;
using namespace platform;

namespace {

// Memory is used as the programs that work on whole songs use it.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

constexpr int kFiles = 1000;

// The application, the skin pictures and a folder of 1,000 short wave files, made once.
struct Setting {
  Setting() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = std::make_unique<QApplication>(argc, argv);
    ImageProcessFrm::Load(32, std::string(SUITE_BIN_DIR) + "/skin");
    ui::SetScreenSize(QSize(1000, 800));
    SetMessageSink(&messages);
    char folder_template[] = "/tmp/collection_bench_XXXXXX";
    folder = ::mkdtemp(folder_template);
    const std::string first = folder + "/1.wav";
    RunProgram({"sox", "-V1", "-n", "-r", "44100", "-b", "16", "-c", "1", first, "synth", "0.1",
                "sine", "440"},
               std::chrono::seconds(20));
    long_file = folder + "/long.wav";
    RunProgram({"sox", "-V1", "-r", "44100", "-n", "-r", "44100", "-b", "16", "-c", "2", long_file,
                "synth", "180", "sine", "440"},
               std::chrono::seconds(60));
    Collection.GroupCount = 2;
    Collection.Groups.Redim(2);
    Collection.Groups[2].ItemCount = 1;
    Collection.Groups[2].Items.Redim(1);
    Collection.Groups[2].Items[1] = {.FileName = "long.wav", .Folder = folder};
    CollectionGroupType& group = Collection.Groups[1];
    group.ItemCount = kFiles;
    group.Items.Redim(kFiles);
    for (int i = 1; i <= kFiles; ++i) {
      const std::string name = std::to_string(i) + ".wav";
      if (i > 1) std::filesystem::copy_file(first, folder + "/" + name);
      group.Items[i] = {.FileName = name, .Folder = folder};
    }
    window = std::make_unique<WavSrcFrm>();
    window->State().FileForWhichOne = -1;
  }
  ~Setting() { std::filesystem::remove_all(folder); }

  int argc = 1;
  char name[16] = "bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  std::string folder;
  std::string long_file;
  StderrMessageSink messages;
  std::unique_ptr<WavSrcFrm> window;
};

Setting& Shared() {
  static Setting setting;
  return setting;
}

// The window showing the group.
WavSrcFrm& Showing(int32_t group) {
  WavSrcFrm& window = *Shared().window;
  Collection.CurrentGroup = group;
  window.State().SelectedGroup = 1;
  window.RefreshCollections();
  return window;
}

void BM_RefreshCollectionGrp(benchmark::State& state) {
  WavSrcFrm& window = Showing(1);
  for (auto _ : state) window.RefreshCollectionGrp();
}
BENCHMARK(BM_RefreshCollectionGrp)->Unit(benchmark::kMillisecond);

// Group 2's three-minute stereo file: read, drawn and handed to the player.
void BM_SelectLongFile(benchmark::State& state) {
  WavSrcFrm& window = Showing(2);
  for (auto _ : state) window.RefreshCollectionGrp();
}
BENCHMARK(BM_SelectLongFile)->Unit(benchmark::kMillisecond);

// A drag over the long file: each move shifts the copy only; the release draws once.
void BM_DragMove(benchmark::State& state) {
  WavSrcFrm& window = Showing(2);
  window.ViewBtnPic_Click(0);
  window.WavDisplayPic_MouseDown(300);
  float x = 300;
  for (auto _ : state) window.WavDisplayPic_MouseMove(x = x > 200 ? x - 1 : 300);
  window.WavDisplayPic_MouseUp(300);
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

void BM_DragRelease(benchmark::State& state) {
  WavSrcFrm& window = Showing(2);
  window.ViewBtnPic_Click(0);
  for (auto _ : state) {
    window.WavDisplayPic_MouseDown(300);
    window.WavDisplayPic_MouseUp(290);
  }
}
BENCHMARK(BM_DragRelease)->Unit(benchmark::kMillisecond);

void BM_Resize(benchmark::State& state) {
  WavSrcFrm& window = Showing(1);
  int step = 0;
  for (auto _ : state) {
    window.resize(800 + (++step % 2) * 50, 600);
    window.Layout_Apply();
  }
}
BENCHMARK(BM_Resize)->Unit(benchmark::kMillisecond);

}  // namespace
