// How the programs that work on whole songs use memory.
#pragma once

namespace platform {

// Sample buffers of tens of megabytes come and go with every render, load and save. Freed
// memory is kept in the process for the next buffer instead of being handed back to the system
// and faulted in again page by page, which costs more than the work on the samples. Called once
// at start-up, before any buffer is made.
void KeepFreedMemory();

// Hands the memory freed so far back to the system, whatever KeepFreedMemory keeps. For the
// thread that goes on after worker threads have ended: what a worker frees stays in a pool of
// its own, which no other thread takes from, so the process would go on holding it.
void HandBackFreedMemory();

}  // namespace platform
