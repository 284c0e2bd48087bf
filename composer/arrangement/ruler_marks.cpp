// The time ruler's marks.
#include "composer/arrangement/ruler_marks.h"

#include <cmath>

#include "composer/shell/ruler_steps.h"
#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"
#include "platform/time_text.h"

namespace songloom {

using namespace platform;

namespace {

// The smallest table step still greater than want; the first entry when none is.
float RulerStep(float want) {
  float step = RulerSteps[0];
  for (int32_t i = 1; i <= RulerStepCount; ++i) {
    if (!(RulerSteps[i] > want)) break;
    step = RulerSteps[i];
  }
  return step;
}

}  // namespace

RulerMarks RulerMarks_For(int32_t Width, int32_t FirstTick, int32_t PixelsPerTick,
                          float TempoTickTime, int32_t Tempo) {
  RulerMarks result;
  const float start =
      static_cast<float>(blendrick::Tick_ToSeconds(TempoTickTime, FirstTick, Tempo));
  const float span = static_cast<float>(blendrick::Tick_ToSeconds(TempoTickTime, 1, Tempo) * Width /
                                        PixelsPerTick);
  const float end = start + span;
  result.StartText = SecondsToTimeText(start);
  const int64_t labels = static_cast<int64_t>(std::floor(Width / 65.0));
  if (labels <= 0 || Tempo <= 0 || !(span > 0) || !(TempoTickTime > 0)) {
    result.SingleLabel = true;
    return result;
  }
  result.Step = RulerStep(span / static_cast<float>(labels));
  // At most one mark a step over the span: a bound on the loop whatever the song holds.
  const int64_t most = static_cast<int64_t>(span / result.Step) + 2;
  float mark = std::floor(start / result.Step) * result.Step;
  for (int64_t n = 0; n <= most && mark <= end; ++n, mark += result.Step) {
    const double ticks = RoundEven(static_cast<double>(mark) / TempoTickTime);
    const float x = static_cast<float>((ticks * Tempo / 100.0 - FirstTick) *
                                       static_cast<double>(PixelsPerTick));
    if (x > -5 && x < static_cast<float>(Width)) {
      result.Marks.push_back({.X = x, .Text = SecondsToTimeText(mark)});
    }
  }
  result.SingleLabel = result.Marks.empty();
  return result;
}

}  // namespace songloom
