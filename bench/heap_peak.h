// The heap a benchmark program holds, counted by its own operator new and delete: the bytes in
// use now and the most in use since the last reset. Counted in the allocator's own block sizes,
// so what freed memory the allocator keeps for later does not count.
#pragma once

#include <cstdint>

namespace songloom {

// Starts a new peak at what is in use now.
void HeapPeak_Reset();
uint64_t HeapPeak_InUse();
uint64_t HeapPeak_Most();

}  // namespace songloom
