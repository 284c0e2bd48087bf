// Running an effect set's effects over a wave, in the set's order.
#include "composer/engine/effect_chain.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "composer/engine/effect_echo.h"
#include "composer/engine/effect_equalizer.h"
#include "composer/engine/effect_reverse.h"
#include "composer/engine/effect_volpan.h"
#include "composer/engine/effect_wow.h"

namespace songloom {

namespace {

// Calls visit(effect, processor) for each effect of the set, list by list in the set's order,
// until visit returns true. processor applies the effect to a wave.
using Processor = std::function<WaveType(const WaveType&, RenderBudget*)>;

template <typename Effect, typename Apply>
bool VisitList(const NumberedArray<Effect>& list, int32_t count, Apply apply,
               const std::function<bool(int16_t, int32_t, const Processor&)>& visit) {
  for (int32_t i = 1; i <= count; ++i) {
    const Effect& effect = list[i];
    if (visit(effect.Active, effect.OrderNo,
              [&effect, &apply](const WaveType& wave, RenderBudget* budget) {
                return apply(wave, effect, budget);
              })) {
      return true;
    }
  }
  return false;
}

// Walks the five lists in the order volume-and-pan, equaliser, echo, wow, reverse.
void VisitEffects(const EffectSetType& set,
                  const std::function<bool(int16_t, int32_t, const Processor&)>& visit) {
  VisitList(set.VolPans, set.VolPanCount, Effect_VolPan, visit) ||
      VisitList(set.Equalizers, set.EqualizerCount, Effect_Equalizer, visit) ||
      VisitList(set.Echos, set.EchoCount, Effect_Echo, visit) ||
      VisitList(set.Wows, set.WowCount, Effect_Wow, visit) ||
      VisitList(set.Reverses, set.ReverseCount, Effect_Reverse, visit);
}

}  // namespace

bool EffectSet_AnyActive(const EffectSetType& set) {
  bool found = false;
  VisitEffects(set, [&found](int16_t active, int32_t, const Processor&) {
    found = active == 1;
    return found;
  });
  return found;
}

WaveType EffectSet_Apply(WaveType wave, const EffectSetType& set, RenderBudget* budget) {
  const int32_t count =
      set.VolPanCount + set.EqualizerCount + set.EchoCount + set.WowCount + set.ReverseCount;
  try {
    for (int32_t k = 1; k <= count; ++k) {
      VisitEffects(set,
                   [&wave, k, budget](int16_t active, int32_t order_no, const Processor& apply) {
                     if (order_no != k) return false;
                     if (active == 1) {
                       WaveType made = apply(wave, budget);
                       if (budget != nullptr) budget->LetGo(wave);
                       wave = std::move(made);
                     }
                     return true;
                   });
    }
  } catch (...) {
    // The wave is the caller's no more: it leaves the count with the failure.
    if (budget != nullptr) budget->LetGo(wave);
    throw;
  }
  return wave;
}

}  // namespace songloom
