#include "zone/ring_parallelism.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/floating_point.h"

namespace cz {
namespace {

std::atomic<bool> ring_parallelism{true};

}  // namespace

void SetRingParallelism(bool on) { ring_parallelism.store(on, std::memory_order_relaxed); }

bool RingParallelism() { return ring_parallelism.load(std::memory_order_relaxed); }

unsigned WorkerCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, 16u); }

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
