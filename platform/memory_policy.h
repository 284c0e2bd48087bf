// How the programs that work on whole songs use memory.
#pragma once

namespace platform {

// Sample buffers of tens of megabytes come and go with every render, load and save. Freed
// memory is kept in the process for the next buffer instead of being handed back to the system
// and faulted in again page by page, which costs more than the work on the samples. Called once
// at start-up, before any buffer is made.
void KeepFreedMemory();

// Hands the memory freed so far back to the system, whatever KeepFreedMemory keeps and wherever
// it lies: what a worker thread frees stays in a pool of its own, which no other thread takes
// from, and what work refused for want of memory let go of would stay with the process, which
// would then hold more than the render budget counts at every refused attempt.
void HandBackFreedMemory();

}  // namespace platform
