// The one place where the children's engine works on more than one thread: independent jobs run
// side by side on the processors the process may use.
//
// Threads cross only inside RunSideBySide. Its workers are started and joined within the call;
// they share nothing but one atomic counter that hands out job numbers in order, and a job may
// only read inputs that stay unchanged while the call lasts and write its own result. So the
// caller sees every result as if it had run the jobs one after another itself, whatever the
// number of workers.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace totloom {

// Process-wide: how many jobs run at once at most; 0 (the default) for as many as there are
// processors the process may use (its affinity), 1 for every job on the caller's thread. Set by
// a test or benchmark that compares or times the numbers of workers.
void SetSideBySideLimit(int32_t most);
// The limit in effect: at least 1.
int32_t SideBySideLimit();

// Starts a worker thread that runs work. A test gives one that fails as the system may.
using WorkerStart = std::function<std::thread(const std::function<void()>& work)>;
// The system's own start: a std::thread.
std::thread StartWorker(const std::function<void()>& work);

// Runs job(0) .. job(count - 1), at most `most` (and never more than SideBySideLimit()) at once;
// with one at a time they run on the caller's thread, in order. Once a job fails no further job
// starts; after every running job has ended, the failure of the lowest-numbered failed job is
// raised on the caller's thread. Jobs are started in order, so that is the failure a run one
// after another would have met first. A worker that cannot be started (no thread, no memory for
// it) leaves its jobs to those that were, the caller's thread among them.
void RunSideBySide(int32_t count, int32_t most, const std::function<void(int32_t)>& job,
                   const WorkerStart& start = StartWorker);

}  // namespace totloom
