// The steps of moving windows.
#include "wave_core/window_differences.h"

#include "wave_core/sample_range.h"

namespace wavecore {

// Subtracts sample by sample, carrying nothing between positions; a count of zero writes nothing.
SAMPLE_LOOP_CLONES void WindowDifferences(const int32_t* taken, const int32_t* given, int64_t count,
                                          int64_t* difference) {
  // Widened before subtracting, so 2147483647 less -1 gives 2147483648 instead of overflowing 32
  // bits.
  for (int64_t k = 0; k < count; ++k) difference[k] = int64_t{taken[k]} - given[k];
}

}  // namespace wavecore
