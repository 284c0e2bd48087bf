// What the five effect processors share: one shape and one error path.
//
// Every processor takes the working wave and the settings of one effect and returns the wave
// that replaces the working wave; none looks at the effect's Active flag or OrderNo. A processor
// works on an expanded copy whose sample arrays are known to cover 1..Length. When it cannot
// finish (settings beyond what the effect editors produce, inconsistent lists, a damaged wave,
// no memory), the effect is left out: the caller gets its wave back unchanged, one message goes
// through the message sink, and rendering goes on.
#pragma once

#include <new>
#include <string>
#include <utility>

#include "composer/engine/render_guard.h"
#include "platform/app_error.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

// Expands a compacted copy and checks that the arrays of the channels in use reach Length and
// that a wave with samples has a known format (8 or 16 bits, 1 or 2 channels, a rate above 0);
// a damaged wave raises the error that leaves the effect out.
WaveType Effect_WorkingCopy(const WaveType& wave);

// Raises the error that leaves an effect out, with the reason the message gives.
[[noreturn]] void Effect_Refuse(const std::string& reason);

// An effect that the render's budget cannot hold, on its way past the effect's own error path.
struct EffectBudgetRefusal {};

// Runs body(working copy) and returns its result; on a failure reports it and returns the wave
// as it came. effect_name is how the message names the effect ("echo", "equaliser", ...). With a
// budget, the working copy (or the wave as it came) is taken from it before it is made, the
// body takes what else it makes, and the result counts as held there; what the budget cannot
// hold, or the machine does not give, is not left out but raises "Out of memory" to the caller,
// whose piece of the sound cannot be made within the budget.
template <typename Body>
WaveType Effect_Run(const char* effect_name, const WaveType& wave, RenderBudget* budget,
                    Body&& body) {
  try {
    return Render_OrElse(
        std::string(effect_name) + " effect",
        [&] {
          try {
            WaveHold hold(budget, wave.Length, wave.Channels, wave.Bits);
            WaveType made = std::forward<Body>(body)(Effect_WorkingCopy(wave));
            hold.Keep(made);
            return made;
          } catch (const AppError& error) {
            if (budget != nullptr && error.Number == static_cast<int32_t>(ErrorNumber::OutOfMemory))
              throw EffectBudgetRefusal{};
            throw;
          } catch (const std::bad_alloc&) {
            // Memory the machine would not give is as passing: the piece is refused, not
            // kept without its effect.
            if (budget != nullptr) throw EffectBudgetRefusal{};
            throw;
          }
        },
        [&] { return Wave_HeldCopy(wave, budget); });
  } catch (const EffectBudgetRefusal&) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
}

}  // namespace songloom
