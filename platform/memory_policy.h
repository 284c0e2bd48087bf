// How the programs that work on whole songs use memory.
#pragma once

namespace platform {

// Sample buffers of tens of megabytes come and go with every render, load and save. Freed
// memory is kept in the process for the next buffer instead of being handed back to the system
// and faulted in again page by page, which costs more than the work on the samples. Called once
// at start-up, before any buffer is made.
void KeepFreedMemory();

// Hands the freed memory the process keeps back to the system, wherever it lies in the heap.
// After work refused for want of memory: what the work let go of would otherwise stay with the
// process, which would then hold more than it counts at every refused attempt.
void ReturnFreedMemory();

}  // namespace platform
