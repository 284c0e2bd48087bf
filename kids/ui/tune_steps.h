// The tune editor's arithmetic without a window: where the mouse is on the step grid, what a
// bar click means, how full a bar is drawn, which step the play markers stand on, and the step
// commands that move, insert, delete and repeat steps of EditedTune.
//
//   y  24..39   step buttons        x of step i: (i - 1) x 35 + LeftMargin, 30 wide
//      79..111  beat icons          5 pixels between two steps belong to no step
//     141..213  upper keyboard (pitches 0..11)
//     213..285  lower keyboard (pitches -12..-1)
//     291..353  volume and duration bars
#pragma once

#include <cstdint>
#include <string>

#include "kids/engine/song_model.h"

namespace totloom {

// One step's pitch: 35 pixels from step to step, 30 of them the step's own.
inline constexpr int32_t kStepPitch = 35;
inline constexpr int32_t kStepWidth = 30;
// The grid's top edges of the two keyboards, and the bars' top and bottom.
inline constexpr int32_t kUpperKeysTop = 141;
inline constexpr int32_t kLowerKeysTop = 213;
inline constexpr int32_t kBarsTop = 292;
inline constexpr int32_t kBarsBottom = 352;

enum class GridArea { None, StepButtons, UpperKeys, LowerKeys, BeatIcons, Bars };

// The area of the grid's row at y; every bound is exclusive.
GridArea AreaAt(double y);
// The step under x (1..step_count), or 0 in the gaps, before step 1 and after the last.
int32_t StepAt(double x, int32_t left_margin, int32_t step_count);
// The left edge of step i.
inline int32_t StepLeft(int32_t step, int32_t left_margin) {
  return (step - 1) * kStepPitch + left_margin;
}

enum class BarColumn { None, Volume, Duration };
// The bar column of the step under x.
BarColumn BarColumnAt(double x, int32_t step, int32_t left_margin);
// The value of a click on a bar at y: 0..200, the ends and the middle caught.
int32_t BarValue(double y);
// How many of a bar's twenty stripes are filled for the value; a value outside 0..200 as the
// nearer end.
int32_t BarFill(int32_t value);
// The key k of a hit-map colour's red part: 1..12 for a key, anything else for none.
int32_t KeyFromRed(int32_t red);
// The pitch as the keyboards show it: -12..11.
int32_t DisplayPitch(int32_t pitch_shift);

// The scroll bar's maximum for the step count over a grid of the inner width.
int32_t ScrollMaximum(int32_t step_count, int32_t inner_width);
// The step the play markers stand on, play_position sample frames into the played sound.
int32_t PlayedStep(int32_t play_position, int32_t sample_rate, int32_t tempo, int32_t step_count);

// The step count the child typed: its leading number, rounded; 0 for text that is no number
// or a count outside 2..64.
int32_t StepCountFromText(const std::string& text);

// The step commands on a tune. A step moves as a whole record, its sound and ready flag too.
// Each clears the tune's ready flag when it changed the steps, and answers whether it did.
void RotateSteps(KidsTuneType& tune, bool to_left);
// Step s to the step before or after it (round the ends); refused when that step is on.
bool MoveStep(KidsTuneType& tune, int32_t s, bool to_left);
// An off step at s, the later ones moved right; refused when the last step is on.
bool InsertStep(KidsTuneType& tune, int32_t s);
// Step s taken out, the later ones moved left, the last one turned off.
void DeleteStep(KidsTuneType& tune, int32_t s);
// The tune's steps become n, the old ones repeated to fill the new.
void ResizeSteps(KidsTuneType& tune, int32_t n);

}  // namespace totloom
