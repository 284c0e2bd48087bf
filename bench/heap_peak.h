// The heap a benchmark program holds, counted by its own operator new and delete: the bytes in
// use now and the most in use since the last reset. Counted in the allocator's own block sizes,
// so what freed memory the allocator keeps for later does not count.
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

namespace songloom {

// Starts a new peak at what is in use now.
void HeapPeak_Reset();
uint64_t HeapPeak_InUse();
uint64_t HeapPeak_Most();

// The counters of a memory benchmark: out_MB and peak_MB, peak_x_out (the peak against what the
// work made), and held_name with held_bytes against it (what stays held once the work is done).
void HeapPeak_Count(benchmark::State& state, uint64_t out_bytes, uint64_t peak_bytes,
                    const char* held_name, uint64_t held_bytes);

}  // namespace songloom
