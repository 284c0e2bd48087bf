// What moving windows gain as they move on by one position: the running sums of the moving
// averages (the equaliser's cascade, the noise maker's filters) follow one from another, but
// these steps do not, and are taken side by side.
#pragma once

#include <cstdint>

namespace wavecore {

// difference[k] = taken[k] - given[k] for k = 0..count-1: the value the window at k takes in
// less the one it gives up.
void WindowDifferences(const int32_t* taken, const int32_t* given, int64_t count,
                       int64_t* difference);

}  // namespace wavecore
