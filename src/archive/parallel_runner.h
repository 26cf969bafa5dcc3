#pragma once
// Runs the files of a batch on several worker threads and hands the results back in input
// order, so that what a batch writes does not depend on how many workers ran it.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cz {

// Calls job(i) for every i in [0, count) on `workers` threads (on the calling thread alone when
// `workers` is 1) and deliver(i, result) on the calling thread in the order of i, each as soon
// as it and all before it are done. `job` must not throw; each worker thread keeps its own
// thread-local state (calculation state, floating-point flags, user interface) between jobs.
template <class Result>
void RunInInputOrder(std::size_t count, unsigned workers,
                     const std::function<Result(std::size_t)>& job,
                     const std::function<void(std::size_t, Result&&)>& deliver) {
  if (workers <= 1 || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) deliver(i, job(i));
    return;
  }
  std::vector<std::optional<Result>> done(count);
  std::mutex mutex;
  std::condition_variable finished;
  std::size_t next = 0;  // the next job to start, under `mutex`

  const auto work = [&] {
    for (;;) {
      std::size_t i;
      {
        const std::lock_guard lock(mutex);
        if (next == count) return;
        i = next++;
      }
      Result result = job(i);
      {
        const std::lock_guard lock(mutex);
        done[i].emplace(std::move(result));
      }
      finished.notify_all();
    }
  };
  std::vector<std::jthread> threads;
  const std::size_t thread_count = workers < count ? workers : count;
  for (std::size_t t = 0; t < thread_count; ++t) threads.emplace_back(work);

  try {
    for (std::size_t i = 0; i < count; ++i) {
      std::unique_lock lock(mutex);
      finished.wait(lock, [&] { return done[i].has_value(); });
      Result result = std::move(*done[i]);
      done[i].reset();
      lock.unlock();
      deliver(i, std::move(result));
    }
  } catch (...) {
    // No new jobs start; the workers finish the ones they hold and are joined.
    const std::lock_guard lock(mutex);
    next = count;
    throw;
  }
}

}  // namespace cz
