// How large a wave a render may make: no larger than a WAVE file can hold, and held in no more
// than half the machine's physical memory. A length made from settings (delays, repeats, echo
// times) can ask for far more than either; such a wave is refused before any memory is taken,
// so the render fails as any other does instead of taking the machine's memory or the program.
#pragma once

#include <cstdint>

namespace wavecore {

// The memory the render budget is half of: the machine's physical memory (0 when it does not
// tell). A build with its tests takes a smaller figure from SUITE_MEMORY (bytes) when a test sets
// it, so a test shows a render held to a budget it can afford; other builds never read it.
uint64_t Wave_BudgetMemory();

// Raises "Out of memory" unless length frames of channels channels in bits-bit samples fit a
// WAVE file, and length + 1 positions of each channel, held_bytes a position (2 for the 16-bit
// samples of a wave; more where sums are held beside them), take at most half the physical
// memory. The memory bound is left out where the machine does not tell its memory.
void Wave_RequireBudget(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes = 2);

// The same rule for a given memory size (0: no memory bound); true when the wave fits.
bool Wave_FitsBudget(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes,
                     uint64_t physical_bytes);

}  // namespace wavecore
