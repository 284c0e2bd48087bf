// How large a wave a render may make: no larger than a WAVE file can hold, and held in no more
// than half the machine's physical memory. A length made from settings (delays, repeats, echo
// times) can ask for far more than either; such a wave is refused before any memory is taken,
// so the render fails as any other does instead of taking the machine's memory or the program.
#pragma once

#include <cstdint>

namespace wavecore {

// The memory the render budget is half of: the machine's physical memory (0 when it does not
// tell), or the smaller figure given to Wave_TakeSmallerMemory.
uint64_t Wave_BudgetMemory();

// From now on the budget is taken from bytes of memory instead of the machine's, while bytes is
// the smaller (0: the machine's again). Only test programs and test tools call it, so that a
// render is held to a budget a test can afford; the programs never do. A figure above the
// machine's memory is not taken: it would lift the guard against lengths read from damaged
// files.
void Wave_TakeSmallerMemory(uint64_t bytes);

// Raises "Out of memory" unless length frames of channels channels in bits-bit samples fit a
// WAVE file, and length + 1 positions of each channel, held_bytes a position (2 for the 16-bit
// samples of a wave; more where sums are held beside them), take at most half the physical
// memory. The memory bound is left out where the machine does not tell its memory.
void Wave_RequireBudget(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes = 2);

// The same rule for a given memory size (0: no memory bound); true when the wave fits.
bool Wave_FitsBudget(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes,
                     uint64_t physical_bytes);

}  // namespace wavecore
