// Choosing and ordering the effects of a set.
#include <gtest/gtest.h>

#include "composer/engine/effect_chain.h"
#include "composer/engine/effect_equalizer.h"
#include "composer/engine/effect_reverse.h"
#include "composer/engine/effect_volpan.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave.h"

using namespace wavecore;
using namespace songloom;

namespace {

// A rising ramp: reversing it and fading it in do not commute.
WaveType ChainRamp() {
  std::vector<Sample> samples;
  // The ramp ends at 200 * 50 = 10000, well inside the 16-bit range.
  for (int i = 1; i <= 200; ++i) samples.push_back(static_cast<Sample>(i * 50));
  return MakeWave(samples);
}

// The volume climbs from -25 at position 1 to 20 at position 100, so the two ends of a wave are
// treated differently. Columns are numbered from 1 and need their space before they are filled.
VolPanEffectType FadeIn(int16_t active, int32_t order_no) {
  VolPanEffectType effect{.Active = active, .OrderNo = order_no};
  effect.ColumnCount = 2;
  effect.Columns.Redim(2);
  effect.Columns[1] = VolPanColumnType{.Position = 1, .Volume = -25, .Pan = 0};
  effect.Columns[2] = VolPanColumnType{.Position = 100, .Volume = 20, .Pan = 0};
  return effect;
}

// The default range turns the whole wave round; an end of 50 turns only its first half, so a
// second reverse does not simply undo the first.
ReverseEffectType Reverse(int16_t active, int32_t order_no, float end_percent = 100) {
  return ReverseEffectType{.Active = active, .OrderNo = order_no, .Range = {0, end_percent}};
}

EqualizerEffectType Bright(int16_t active, int32_t order_no) {
  EqualizerEffectType effect{.Active = active, .OrderNo = order_no};
  effect.BandCount = 2;
  // The leading 0 fills the unused slot 0; the two bands get -30 and 40.
  effect.Levels = NumberedArray<int32_t>{0, -30, 40};
  return effect;
}

// Raises the set's own counter, taken by reference, together with the list, so the two stay equal.
// Entries added earlier are kept, and the new one goes into the last slot.
template <typename Effect>
void Append(NumberedArray<Effect>& list, int32_t& count, const Effect& effect) {
  list.RedimPreserve(++count);
  list[count] = effect;
}

TEST(EffectSetApply, RunsTheEffectsThatAreOnByOrderNumberAcrossTheLists) {
  EffectSetType set;
  // The numbers 1 to 4 are spread over three lists in another order than the lists themselves.
  // Number 3 belongs to an effect that is off, and this gap must not keep number 4 from running.
  Append(set.VolPans, set.VolPanCount, FadeIn(1, 2));
  Append(set.Equalizers, set.EqualizerCount, Bright(0, 3));
  Append(set.Reverses, set.ReverseCount, Reverse(1, 1));
  Append(set.Reverses, set.ReverseCount, Reverse(1, 4, 50));
  const WaveType ramp = ChainRamp();

  // Read from the inside out: the full reverse, the fade, then the half reverse.
  const WaveType want = Effect_Reverse(
      Effect_VolPan(Effect_Reverse(ramp, set.Reverses[1]), set.VolPans[1]), set.Reverses[2]);
  EXPECT_EQ(EffectSet_Apply(ramp, set), want);
  // The order shows in the result: the lists' own order gives another sound.
  EXPECT_NE(want,
            Effect_Reverse(Effect_Reverse(Effect_VolPan(ramp, set.VolPans[1]), set.Reverses[1]),
                           set.Reverses[2]));
  // And the equaliser that is off would have changed it.
  EXPECT_NE(Effect_Equalizer(want, set.Equalizers[1]), want);
}

// The name goes into the failure trace, and the set is filled after the table is built because
// Append needs an existing object.
struct NothingRunsCase {
  const char* name;
  EffectSetType set;
};

TEST(EffectSetApply, OrderNumbersThatSelectNothingRunLeaveTheWave) {
  NothingRunsCase cases[] = {
      {.name = "every effect off"},
      // The volume-and-pan list is searched first: its effect, though off, ends the search
      // for number 1 before the reverse is reached.
      {.name = "an effect that is off ends the search for its number"},
      {.name = "numbers beyond the count never run"},
  };
  Append(cases[0].set.VolPans, cases[0].set.VolPanCount, FadeIn(0, 1));
  Append(cases[0].set.Reverses, cases[0].set.ReverseCount, Reverse(0, 2));
  Append(cases[1].set.VolPans, cases[1].set.VolPanCount, FadeIn(0, 1));
  Append(cases[1].set.Reverses, cases[1].set.ReverseCount, Reverse(1, 1));
  // This set holds one effect, so only number 1 is looked for and the effect numbered 2 is not
  // reached.
  Append(cases[2].set.Reverses, cases[2].set.ReverseCount, Reverse(1, 2));
  const WaveType ramp = ChainRamp();
  for (const NothingRunsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EffectSet_Apply(ramp, c.set), ramp);
  }
}

TEST(EffectSetAnyActive, LooksForAnEffectThatIsOnInAnyList) {
  EffectSetType set;
  EXPECT_FALSE(EffectSet_AnyActive(set));
  Append(set.VolPans, set.VolPanCount, FadeIn(0, 1));
  Append(set.Equalizers, set.EqualizerCount, Bright(0, 2));
  EXPECT_FALSE(EffectSet_AnyActive(set));
  // The only active effect sits in a different list from the two that are off, so the search must
  // go on past those.
  WowEffectType wow{.Active = 1, .OrderNo = 3};
  Append(set.Wows, set.WowCount, wow);
  EXPECT_TRUE(EffectSet_AnyActive(set));
  // Only 1 counts as on.
  set.Wows[1].Active = -1;
  EXPECT_FALSE(EffectSet_AnyActive(set));
}

}  // namespace
