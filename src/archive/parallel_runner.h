#pragma once
// Runs the files of a batch on several worker threads and hands the results back in input
// order, so that what a batch writes does not depend on how many workers ran it.

#include <condition_variable>
#include <cstddef>
#include <deque>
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

// Calls produce(hand_over) on the calling thread, and work(item) for every item it hands over
// on one of `workers` threads while it goes on (on the calling thread, at once, when `workers`
// is 1): for reading from one source, which only one thread may read, and taking apart what
// was read at the same time. Returns once produce has returned and every item is worked.
// `work` must not throw; what produce throws comes out after the items handed over are worked.
template <class Item>
void WorkWhileProducing(unsigned workers,
                        const std::function<void(const std::function<void(Item&&)>&)>& produce,
                        const std::function<void(Item&&)>& work) {
  if (workers <= 1) {
    produce([&](Item&& item) { work(std::move(item)); });
    return;
  }
  std::deque<Item> waiting;
  std::mutex mutex;
  std::condition_variable changed;
  bool produced = false;  // under `mutex`
  const auto worker = [&] {
    for (;;) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return produced || !waiting.empty(); });
      if (waiting.empty()) return;  // produced, and every item taken
      Item item = std::move(waiting.front());
      waiting.pop_front();
      lock.unlock();
      work(std::move(item));
    }
  };
  std::vector<std::jthread> threads;
  for (unsigned t = 0; t < workers; ++t) threads.emplace_back(worker);
  const auto finish = [&] {
    {
      const std::lock_guard lock(mutex);
      produced = true;
    }
    changed.notify_all();
    threads.clear();  // joins
  };
  try {
    produce([&](Item&& item) {
      {
        const std::lock_guard lock(mutex);
        waiting.push_back(std::move(item));
      }
      changed.notify_one();
    });
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace cz
