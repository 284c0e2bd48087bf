// The tune editor's grid arithmetic and step commands.
#include "kids/ui/tune_steps.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/text.h"

namespace totloom {

using namespace platform;

// Turns mouse positions, typed text and play positions into grid areas, steps and bar values, and
// edits a tune's step list. The arithmetic functions keep no state, so a click goes through
// AreaAt, then StepAt, then BarColumnAt or BarValue, each taking what it needs as arguments. The
// step commands work on Steps[1] to Steps[StepCount] and clear TuneWaveReady, so that the old wave
// no longer counts as current.
GridArea AreaAt(double y) {
  if (y > 24 && y < 39) return GridArea::StepButtons;
  if (y > 79 && y < 111) return GridArea::BeatIcons;
  if (y > 141 && y < 213) return GridArea::UpperKeys;
  if (y > 213 && y < 285) return GridArea::LowerKeys;
  if (y > 291 && y < 353) return GridArea::Bars;
  return GridArea::None;
}

// With a margin of 10, x = 60 gives d = 50 and step 2, which spans 35 to 65. x = 42 gives d = 32,
// past step 1's 30 pixels, so 0.
int32_t StepAt(double x, int32_t left_margin, int32_t step_count) {
  const double d = RoundEven(x - left_margin);
  if (d <= 0) return 0;
  const double i = Int(d / kStepPitch) + 1;
  if (i > step_count) return 0;
  const double start = (i - 1) * kStepPitch;
  return d > start && d < start + kStepWidth ? int32_t(i) : 0;
}

BarColumn BarColumnAt(double x, int32_t step, int32_t left_margin) {
  const int32_t left = StepLeft(step, left_margin);
  if (x > left + 1 && x <= left + 11) return BarColumn::Volume;
  if (x > left + 19 && x <= left + 29) return BarColumn::Duration;
  return BarColumn::None;
}

// Sixty pixels span 0 to 200, so one pixel is over 3 units and exact ends would be hard to hit. y
// = 324 gives 97, caught as 100; y = 292 gives 203, cut to 200.
int32_t BarValue(double y) {
  int32_t v = CLng((353 - y) * 200 / 60);
  if (v <= 3) v = 0;
  if (v >= 197) v = 200;
  if (v >= 97 && v <= 103) v = 100;
  return v;
}

int32_t BarFill(int32_t value) {
  return CLng(std::clamp(value, 0, 200) * 20.0 / 200);
}

int32_t KeyFromRed(int32_t red) {
  return CLng(red / 20.0);
}

int32_t DisplayPitch(int32_t pitch_shift) {
  return std::clamp(pitch_shift, -12, 11);
}

int32_t ScrollMaximum(int32_t step_count, int32_t inner_width) {
  const int32_t range = CLng(step_count * double(kStepPitch) - 0.8 * inner_width);
  return range < 10 ? 10 : range;
}

// At tempo 120 a step lasts 0.5 seconds, so 44100 frames at a rate of 44100 stand on step 3. Past
// the end the last step stays marked.
int32_t PlayedStep(int32_t play_position, int32_t sample_rate, int32_t tempo, int32_t step_count) {
  if (sample_rate <= 0 || tempo <= 0 || step_count < 1) return 1;
  const double t = double(play_position) / sample_rate;
  const double s = Int(t / (60.0 / tempo)) + 1;
  return int32_t(std::clamp(s, 1.0, double(step_count)));
}

int32_t StepCountFromText(const std::string& text) {
  // Compared before narrowing: a huge number is refused, not an overflow.
  const double n = RoundEven(Val(text));
  return n >= 2 && n <= 64 ? int32_t(n) : 0;
}

void RotateSteps(KidsTuneType& tune, bool to_left) {
  const int32_t n = tune.StepCount;
  if (n < 1) return;
  auto first = tune.Steps.begin() + 1;
  auto last = tune.Steps.begin() + 1 + n;
  if (to_left) {
    std::rotate(first, first + 1, last);
  } else {
    std::rotate(first, last - 1, last);
  }
  tune.TuneWaveReady = false;
}

// Only the target must be off. The source keeps its record with On cleared.
bool MoveStep(KidsTuneType& tune, int32_t s, bool to_left) {
  const int32_t n = tune.StepCount;
  if (s < 1 || s > n) return false;
  int32_t target = to_left ? s - 1 : s + 1;
  if (target < 1) target = n;
  if (target > n) target = 1;
  if (tune.Steps[target].On != 0) return false;
  tune.Steps[target] = tune.Steps[s];
  tune.Steps[s].On = 0;
  tune.TuneWaveReady = false;
  return true;
}

bool InsertStep(KidsTuneType& tune, int32_t s) {
  const int32_t n = tune.StepCount;
  if (s < 1 || s > n || tune.Steps[n].On != 0) return false;
  // Runs from the right so each step is copied before it is overwritten: with n = 4 and s = 2, 4
  // takes 3, then 3 takes 2.
  for (int32_t i = n; i > s; --i) tune.Steps[i] = tune.Steps[i - 1];
  tune.Steps[s].On = 0;
  tune.TuneWaveReady = false;
  return true;
}

void DeleteStep(KidsTuneType& tune, int32_t s) {
  const int32_t n = tune.StepCount;
  if (s < 1 || s > n) return;
  for (int32_t i = s; i < n; ++i) tune.Steps[i] = tune.Steps[i + 1];
  tune.Steps[n].On = 0;
  tune.TuneWaveReady = false;
}

void ResizeSteps(KidsTuneType& tune, int32_t n) {
  const int32_t old = tune.StepCount;
  tune.Steps.RedimPreserve(n);
  // Ascending order lets new steps serve as sources: from 2 steps to 5, step 5 copies step 3,
  // itself a copy of step 1. Shrinking skips the loop.
  for (int32_t i = old + 1; i <= n; ++i) tune.Steps[i] = old >= 1 ? tune.Steps[i - old] : NewStep();
  tune.StepCount = n;
  tune.TuneWaveReady = false;
}

}  // namespace totloom
