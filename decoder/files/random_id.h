// The decoder's ids and change stamps.
#pragma once

#include <cstdint>

namespace spindrel {

// round(r x 1000 + 1), halves to even, with r the shared generator's next fraction: 1..1001.
// Never reseeds the generator.
int32_t Get_RandomId();

}  // namespace spindrel
