#pragma once
// Whether stages 2 and 3 spread the independent work of the eight rings (the upper-zone searches,
// the marches of the K2 calibration) over the processor's cores. On by default: one
// calculation then takes a fraction of the time. A caller that runs several calculations at
// once on threads of its own (the command line with many files) turns it off. The results do
// not depend on it. RingParallelism() is false when this process may run on one processor only.

#include <functional>

namespace cz {

void SetRingParallelism(bool on);
bool RingParallelism();

// Runs work(w) for w = 0 to WorkerCount() - 1 at once, work(0) on the calling thread and the
// others on threads of their own, and returns when every one has returned (with fewer workers
// when the system refuses threads). `work` must not throw; it reaches nothing of the calling
// thread's own (its calculation state, its user interface) but through what it is given.
void RunWorkers(const std::function<void(unsigned worker)>& work);

// Workers of RunWorkers: the processors this process may run on, at most 16.
unsigned WorkerCount();

}  // namespace cz
