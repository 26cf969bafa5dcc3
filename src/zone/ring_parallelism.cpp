#include "zone/ring_parallelism.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/floating_point.h"

namespace cz {
namespace {

std::atomic<bool> ring_parallelism{true};

// The processors this process may run on: on one processor (taskset, a container's share) the
// workers would only take turns on it, each costing a thread's start.
unsigned UsableProcessors() {
#ifdef __linux__
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (sched_getaffinity(0, sizeof usable, &usable) == 0) {
    return static_cast<unsigned>(CPU_COUNT(&usable));
  }
#endif
  return std::thread::hardware_concurrency();
}

}  // namespace

void SetRingParallelism(bool on) { ring_parallelism.store(on, std::memory_order_relaxed); }

// With one processor there is nothing to spread the rings over: the rings go one after the other
// (the calibration marches two by two), as with the setting off.
bool RingParallelism() {
  return ring_parallelism.load(std::memory_order_relaxed) && WorkerCount() > 1;
}

unsigned WorkerCount() { return std::clamp(UsableProcessors(), 1u, 16u); }

void RunWorkers(const std::function<void(unsigned worker)>& work) {
  const unsigned workers = WorkerCount();
  std::vector<std::jthread> threads;
  threads.reserve(workers - 1);
  for (unsigned w = 1; w < workers; ++w) {
    try {
      threads.emplace_back([&work, w] {
        ClearFloatingPointFlags();  // a thread starts with a copy of its creator's flags
        work(w);
      });
    } catch (const std::system_error&) {
      break;  // fewer workers; the calling thread works in any case
    }
  }
  work(0);
}  // the threads are joined here

}  // namespace cz
