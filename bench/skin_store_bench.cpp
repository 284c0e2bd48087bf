// A window resize re-fetches its controls' pictures: 50 controls of 120 x 20 stretched to a new
// size and shaped by their mask, within one frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "composer/skin/image_process_frm.h"
#include "composer/skin/skin_control.h"

using namespace songloom;

namespace {

// A control that fetches its picture at its own size, as the text displays and labels do.
class SizedControl : public SkinControl {
 public:
  using SkinControl::SkinControl;
  void Fetch() {
    std::string key;
    ShowPicture(SizedPicture(name_, width(), height(), key));
  }

 private:
  std::string name_ = "Txt_Lbl";
};

void BM_ResizeFiftyControls(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "skin_store_bench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  ImageProcessFrm::Load(32, SUITE_BIN_DIR "/skin");
  QWidget window;
  std::vector<SizedControl*> controls;
  for (int i = 0; i < 50; ++i) controls.push_back(new SizedControl(&window));
  int height = 20;
  for (auto _ : state) {
    // Every control of every round asks for a size the store has not seen.
    ++height;
    for (int i = 0; i < 50; ++i) {
      controls[i]->resize(120 + i, height);
      controls[i]->Fetch();
    }
  }
  ImageProcessFrm::Unload();
}
// A few rounds: the store keeps every copy, as it does in a run.
BENCHMARK(BM_ResizeFiftyControls)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
