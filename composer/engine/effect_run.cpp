// The shared working copy and error path of the effect processors.
#include "composer/engine/effect_run.h"

#include "wave_core/sample_range.h"
#include "wave_core/wave_compact.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

WaveType Effect_WorkingCopy(const WaveType& wave) {
  // The caller's wave stays untouched, so Effect_Run can still hand it back when the effect fails.
  WaveType work = wave;
  if (work.Compacted) Wave_Expand(work);
  if (work.Length < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  if (work.Length > 0) RequireSamples(work);
  const bool known_format = (work.Bits == 8 || work.Bits == 16) &&
                            (work.Channels == 1 || work.Channels == 2) && work.SampleRate > 0;
  // A wave without samples passes whatever its format, so each processor must cope with Length 0.
  if (work.Length > 0 && !known_format) Effect_Refuse("the wave's format is damaged");
  return work;
}

// The number differs from OutOfMemory, which Effect_Run turns into a budget refusal when it has a
// budget.
void Effect_Refuse(const std::string& reason) {
  throw AppError(static_cast<int32_t>(ErrorNumber::InvalidProcedureCall), reason);
}

}  // namespace songloom
