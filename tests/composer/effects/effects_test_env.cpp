// The effect editor tests' shared set-up.
#include "tests/composer/effects/effects_test_env.h"

#include <cstdio>

#include "composer/effects/effect_set_order.h"
#include "composer/engine/copy_buffers.h"
#include "composer/engine/song.h"
#include "platform/ini_file.h"

namespace songloom {

// Song, SongChanged and the copied set are globals that outlive a test, so each is put back here.
// The settings file goes too, since a closing window saves its height there. The skin store and
// the mother window must be in place before a test calls Open.
void EffectsTest::SetUp() {
  LoadTestStore();
  std::remove(AppIniPath().c_str());
  Song = SongType{};
  SongChanged = false;
  EffectSetCopied = false;
  CopiedEffectSet = EffectSetType{};
  InstallMotherWindow(&mother);
}

// The window closes while the mother is still installed. The mother is a member of the fixture, so
// its pointer is then cleared before the object goes away.
void EffectsTest::TearDown() {
  window.reset();
  InstallMotherWindow(nullptr);
}

// The set number and level must be in place before FillUpForm, which fills the window from them.
// The reference holds until the next Open, a reset of window or TearDown. On a second call the new
// window is built before the old one is destroyed.
EditEffFrm& EffectsTest::Open(int32_t set_no, int32_t level) {
  window = std::make_unique<EditEffFrm>();
  window->EffectPrevious = set_no;
  window->EffectForWhichOne = level;
  window->FillUpForm();
  window->OkClicked = false;
  window->show();
  return *window;
}

int32_t EffectsTest::AddSongSet(const std::vector<int32_t>& kinds) {
  EffectSetType set = EffectSet_MakeNew();
  set.SetName = "Song set";
  for (int32_t kind : kinds) EffectSet_AppendNew(set, kind);
  // Index 0 is the editor's working copy, so an empty array gets that slot first and the song's
  // sets start at 1.
  if (Song.EffectSets.Upper() < 0) Song.EffectSets.Redim(0);
  ++Song.EffectSetCount;
  Song.EffectSets.RedimPreserve(Song.EffectSetCount);
  Song.EffectSets[Song.EffectSetCount] = set;
  return Song.EffectSetCount;
}

// Reads the working copy at index 0, not the set the window was opened on. Returning false lets
// the walk go on to the next kind.
std::vector<int32_t> EffectsTest::OrderNumbers() {
  std::vector<int32_t> numbers;
  ForEachEffectKind([&]<typename Effect>() {
    using Traits = EffectKindTraits<Effect>;
    for (int32_t i = 1; i <= Traits::Count(Song.EffectSets[0]); ++i) {
      numbers.push_back(Traits::List(Song.EffectSets[0])[i].OrderNo);
    }
    return false;
  });
  return numbers;
}

QColor PixelAt(QWidget* widget, int x, int y) {
  return widget->grab().toImage().pixelColor(x, y);
}

}  // namespace songloom
