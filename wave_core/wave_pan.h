// Moving a wave to the left or right, and the process-wide pan gain table.
#pragma once

#include <array>
#include <cstdint>

#include "wave_core/render_budget.h"
#include "wave_core/sample_range.h"
#include "wave_core/wave.h"

namespace wavecore {

// The wave in stereo, moved by side (-100 all left .. 0 centre .. 100 all right; a whole
// percentage). A mono wave is first made stereo in place, so the caller's record comes back
// stereo. The share side/100 of the far channel moves into the near one: the sum of the two
// channels is kept, not their power, so a mono wave fully right is twice as loud on the right
// (up to full scale) and silent on the left. With a budget, which then counts the caller's wave,
// the stereo copy and the result are taken from it before they are sized, the caller's mono wave
// is let go of when its stereo copy takes its place, and the result counts as held there.
WaveType Wave_Pan(WaveType& wave, int32_t side, RenderBudget* budget = nullptr);

// The samples of Wave_Pan for count positions of a stereo pair: out_left[i] and out_right[i]
// from left[i] and right[i], panned by side and then, unless next_side is 0, by next_side as a
// second pan of its own, each pan rounded and held to range (SampleRangeOf the wave's sample
// size). The outputs must not overlap the inputs.
void PanSamples(const Sample* left, const Sample* right, int64_t count, int32_t side,
                int32_t next_side, SampleRange range, Sample* out_left, Sample* out_right);

// The pan gain of every whole side from -100 to 100: GainTable[side + 100] = side / 100 in
// single precision, the share Wave_Pan moves. Filled by GainTable_Build at start-up.
extern std::array<float, 201> GainTable;

void GainTable_Build();

}  // namespace wavecore
