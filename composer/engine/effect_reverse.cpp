// The reverse effect: one stretch of the wave turned back to front.
#include "composer/engine/effect_reverse.h"

#include <algorithm>
#include <utility>

#include "composer/engine/effect_run.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// A range end in percent as a sample position, held to 0..length. NaN raises Overflow.
// Both ends share the bounds, so a range given from 100 % down to 0 % reverses the whole wave
// just as 0 % to 100 % does (an end held to at least 1 would leave the first sample out).
int32_t PositionOf(float percent, int32_t length) {
  const double exact = percent / 100.0 * length;
  return RoundTo<int32_t>(std::min<double>(std::max<double>(RoundEven(exact), 0), length));
}

}  // namespace

WaveType Effect_Reverse(const WaveType& wave, const ReverseEffectType& effect,
                        RenderBudget* budget) {
  return Effect_Run("reverse", wave, budget, [&](WaveType work) {
    int32_t from = PositionOf(effect.Range[ReverseEffectType::RangeStart], work.Length);
    int32_t to = PositionOf(effect.Range[ReverseEffectType::RangeEnd], work.Length);
    if (from > to) std::swap(from, to);
    if (to - from < 2) return work;
    // Positions from+1 .. to, in place.
    std::reverse(work.Left.data() + from + 1, work.Left.data() + to + 1);
    if (work.Channels == 2) std::reverse(work.Right.data() + from + 1, work.Right.data() + to + 1);
    return work;
  });
}

}  // namespace songloom
