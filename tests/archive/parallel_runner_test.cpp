/*
 * Runs two ways of spreading work over threads with short sleeping jobs, and checks what arrives,
 * on which thread, and what happens when a callback throws. RunInInputOrder takes a job count, a
 * job and a delivery, and its results must arrive by index however the jobs finish.
 * WorkWhileProducing takes a producer that hands items over and a function that works them, with
 * no order expected. Thread ids recorded inside the jobs tell the calling thread from the workers.
 */
#include "archive/parallel_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace cz {
namespace {

// Jobs that finish out of order (later ones sooner) and report the thread they ran on.
struct Done {
  std::size_t index;
  std::thread::id thread;
};

// The vector is filled without a lock, which relies on deliveries coming one at a time and none
// after the call returns.
std::vector<Done> RunAll(std::size_t count, unsigned workers) {
  std::vector<Done> delivered;
  RunInInputOrder<Done>(
      count, workers,
      [count](std::size_t i) {
        // Of 40 jobs, job 0 sleeps 8000 microseconds and job 39 only 200, so results finished
        // early have to wait their turn.
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (count - i)));
        return Done{i, std::this_thread::get_id()};
      },
      [&delivered](std::size_t i, Done&& done) {
        EXPECT_EQ(i, done.index);
        delivered.push_back(done);
      });
  return delivered;
}

TEST(ParallelRunnerTest, DeliversEveryResultInInputOrder) {
  for (unsigned workers : {1u, 3u, 8u, 64u}) {
    const std::vector<Done> delivered = RunAll(40, workers);
    ASSERT_EQ(delivered.size(), 40u) << workers;
    for (std::size_t i = 0; i < delivered.size(); ++i) EXPECT_EQ(delivered[i].index, i);
  }
}

TEST(ParallelRunnerTest, OneWorkerRunsOnTheCallingThreadSeveralDoNot) {
  for (const Done& done : RunAll(5, 1)) EXPECT_EQ(done.thread, std::this_thread::get_id());
  for (const Done& done : RunAll(5, 4)) EXPECT_NE(done.thread, std::this_thread::get_id());
}

TEST(ParallelRunnerTest, NoJobsNoDeliveries) { EXPECT_TRUE(RunAll(0, 8).empty()); }

TEST(ParallelRunnerTest, AFailingDeliveryStopsTheBatch) {
  std::atomic<int> started{0};
  EXPECT_THROW(RunInInputOrder<int>(
                   1000, 4,
                   [&started](std::size_t i) {
                     ++started;
                     std::this_thread::sleep_for(std::chrono::microseconds(100));
                     return static_cast<int>(i);
                   },
                   [](std::size_t i, int&&) {
                     if (i == 2) throw std::runtime_error("cannot write");
                   }),
               std::runtime_error);
  // Jobs under way when delivery 2 throws may still be counted, so only an upper bound can be
  // asked for.
  EXPECT_LT(started.load(), 1000);
}

// Items handed over while they are produced: each worked once, on the calling thread with one
// worker and on others with several, all worked before the call returns, also when the
// producer throws part-way.
TEST(WorkWhileProducingTest, WorksEveryItemHandedOverOnce) {
  for (const unsigned workers : {1u, 3u, 16u}) {
    SCOPED_TRACE(workers);
    for (const bool producer_throws : {false, true}) {
      std::mutex mutex;
      std::vector<int> worked;
      std::vector<std::thread::id> threads;
      const auto produce = [&](const std::function<void(int&&)>& hand_over) {
        for (int i = 0; i < 200; ++i) {
          // Thrown before item 150 is handed over, so exactly items 0 to 149 are due.
          if (producer_throws && i == 150) throw std::runtime_error("the store failed");
          hand_over(int{i});
        }
      };
      const auto work = [&](int&& item) {
        std::this_thread::sleep_for(std::chrono::microseconds(item % 7 * 20));
        const std::lock_guard lock(mutex);
        worked.push_back(item);
        threads.push_back(std::this_thread::get_id());
      };
      if (producer_throws) {
        EXPECT_THROW(WorkWhileProducing<int>(workers, produce, work), std::runtime_error);
      } else {
        WorkWhileProducing<int>(workers, produce, work);
      }
      // Workers finish in varying order; once sorted, a lost or doubled item shows as a difference
      // from 0, 1, 2 and so on.
      std::sort(worked.begin(), worked.end());
      std::vector<int> expected(producer_throws ? 150 : 200);
      std::iota(expected.begin(), expected.end(), 0);
      EXPECT_EQ(worked, expected);
      const bool on_caller = std::all_of(threads.begin(), threads.end(), [](std::thread::id id) {
        return id == std::this_thread::get_id();
      });
      // With several workers, one item worked off the calling thread is enough to make on_caller
      // false.
      EXPECT_EQ(on_caller, workers == 1);
    }
  }
}

}  // namespace
}  // namespace cz
