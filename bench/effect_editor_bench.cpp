// The effect-set editor on a set of 20 effects: an add, a delete, a move or a scroll change,
// with the boxes rebuilt and arranged, within one frame (16 ms); the boxes' mouse work: read-outs
// under 1 ms, a column added under 2 ms, a drag across the wave-on-wave graph and an echo entry
// added, boxes re-arranged, within a frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <memory>

#include "composer/effects/echo_effect.h"
#include "composer/effects/edit_eff_frm.h"
#include "composer/effects/effect_set_order.h"
#include "composer/effects/eqalizer_effect.h"
#include "composer/effects/vol_pan_effect.h"
#include "composer/effects/wow_effect.h"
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

// Mouse moves over the volume strip and the equaliser's bands, the read-outs repainted.
void BM_ReadOutMove(benchmark::State& state) {
  Editor editor;
  PictureBox* strip = editor.window->VolPanEffect1[0]->CompenPic[1];
  PictureBox* bands = editor.window->EqalizerEffect1[0]->EqalizPic;
  float x = 1;
  for (auto _ : state) {
    emit strip->MouseMove(0, 0, x, 20);
    emit bands->MouseMove(0, 0, x, 30);
    QCoreApplication::processEvents();
    x = x >= 380 ? 1 : x + 4;
  }
  // Two moves an iteration.
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ReadOutMove)->Unit(benchmark::kMicrosecond);

// A press on the position scale adding a column, the three strips redrawn; the column is taken
// away again outside the timing.
void BM_VolPanAddColumn(benchmark::State& state) {
  Editor editor;
  VolPanEffect* box = editor.window->VolPanEffect1[0];
  const VolPanEffectType before = box->BoxEffect;
  for (auto _ : state) {
    emit box->CompenPic[0]->MouseDown(1, 0, 150, 2);
    QCoreApplication::processEvents();
    state.PauseTiming();
    box->BoxEffect = before;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VolPanAddColumn)->Unit(benchmark::kMicrosecond);

// One move across the whole wave-on-wave graph: 200 points drawn, each change handled by the
// window.
void BM_WowGraphDrag(benchmark::State& state) {
  Editor editor;
  PictureBox* graph = editor.window->WowEffect1[0]->VolGrphpic;
  for (auto _ : state) {
    emit graph->MouseDown(1, 0, 0, 10);
    emit graph->MouseMove(1, 0, 199, 90);
    emit graph->MouseUp(1, 0, 199, 90);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_WowGraphDrag)->Unit(benchmark::kMillisecond);

// "Add Entry" on an echo of 20 entries, the boxes re-arranged; the entry is taken away again
// outside the timing.
void BM_EchoAddEntry(benchmark::State& state) {
  Editor editor;
  EchoEffect* box = editor.window->EchoEffect1[0];
  EchoEffectType twenty = box->BoxEffect;
  twenty.Entries.RedimPreserve(20);
  for (int32_t i = twenty.EntryCount + 1; i <= 20; ++i) twenty.Entries[i] = twenty.Entries[1];
  twenty.EntryCount = 20;
  for (auto _ : state) {
    state.PauseTiming();
    box->BoxEffect = twenty;
    bool no_event = false;
    box->FitToEntries(no_event);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    box->EchoAddMnu->trigger();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_EchoAddEntry)->Unit(benchmark::kMillisecond);

}  // namespace
