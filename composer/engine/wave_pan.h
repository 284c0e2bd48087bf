// Moving a wave to the left or right, and the process-wide pan gain table.
#pragma once

#include <array>
#include <cstdint>

#include "composer/engine/wave.h"

// The wave in stereo, moved by side (-100 all left .. 0 centre .. 100 all right; a whole
// percentage). A mono wave is first made stereo in place, so the caller's record comes back
// stereo. The share side/100 of the far channel moves into the near one: the sum of the two
// channels is kept, not their power, so a mono wave fully right is twice as loud on the right
// (up to full scale) and silent on the left.
WaveType Wave_Pan(WaveType& wave, int32_t side);

// The pan gain of every whole side from -100 to 100: GainTable[side + 100] = side / 100 in
// single precision, the share Wave_Pan moves. Filled by GainTable_Build at start-up.
extern std::array<float, 201> GainTable;

void GainTable_Build();
