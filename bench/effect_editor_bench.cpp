// The effect-set editor on a set of 20 effects: an add, a delete, a move or a scroll change,
// with the boxes rebuilt and arranged, within one frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <memory>

#include "composer/effects/edit_eff_frm.h"
#include "composer/effects/effect_set_order.h"
#include "composer/engine/song.h"
#include "composer/skin/image_process_frm.h"
#include "platform/message_sink.h"

using namespace songloom;
using namespace platform;

namespace {

// Answers every question with Yes.
class YesSink final : public MessageSink {
 public:
  MsgAnswer Ask(const MsgRequest&) override { return MsgAnswer::Yes; }
};

// A shown editor on a song set of four effects of each kind.
struct Editor {
  Editor() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
    ImageProcessFrm::Load(32, SUITE_BIN_DIR "/skin");
    SetMessageSink(&sink);
    Song = SongType{};
    EffectSetType set = EffectSet_MakeNew();
    for (int i = 0; i < 4; ++i) {
      for (int32_t kind = EffectKind_VolPan; kind <= EffectKind_Reverse; ++kind) {
        EffectSet_AppendNew(set, kind);
      }
    }
    Song.EffectSets.Redim(1);
    Song.EffectSets[1] = set;
    Song.EffectSetCount = 1;
    window = std::make_unique<EditEffFrm>();
    window->EffectPrevious = 1;
    window->EffectForWhichOne = 2;
    window->FillUpForm();
    window->show();
  }
  ~Editor() { SetMessageSink(nullptr); }

  int argc = 1;
  char name[16] = "effects_bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  YesSink sink;
  std::unique_ptr<EditEffFrm> window;
};

// An echo added at the end, then deleted again through its box's button.
void BM_AddThenDelete(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) {
    int16_t kind = EffectKind_Echo;
    editor.window->Effect_Add(kind);
    emit editor.window->EchoEffect1.back()->DeleteClicked(
        static_cast<int32_t>(editor.window->EchoEffect1.size()) - 1);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_AddThenDelete)->Unit(benchmark::kMillisecond);

void BM_Move(benchmark::State& state) {
  Editor editor;
  int32_t direction = 1;
  for (auto _ : state) {
    emit editor.window->WowEffect1[2]->MoveClicked(2, direction);
    direction = 3 - direction;
  }
}
BENCHMARK(BM_Move)->Unit(benchmark::kMillisecond);

void BM_Scroll(benchmark::State& state) {
  Editor editor;
  int value = 0;
  for (auto _ : state) {
    value = (value + 37) % 101;
    editor.window->VScroll1->setValue(value);
  }
}
BENCHMARK(BM_Scroll)->Unit(benchmark::kMillisecond);

}  // namespace
