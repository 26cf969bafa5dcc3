// The workers that spread the rings' work over the cores.
#include "zone/ring_parallelism.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cfenv>
#include <cstddef>
#include <vector>

#include "platform/floating_point.h"

namespace cz {
namespace {

TEST(RunWorkers, RunsEachWorkerOnceAndReturnsWhenAllHave) {
  std::vector<std::atomic<int>> runs(WorkerCount());
  RunWorkers([&runs](unsigned worker) { ++runs[worker]; });
  for (unsigned w = 0; w < runs.size(); ++w) EXPECT_EQ(runs[w].load(), 1) << w;
}

// A thread starts with its creator's floating-point flags; the workers clear theirs, so that a
// flag raised on the calling thread is not taken for a failure of their work.
TEST(RunWorkers, WorkersStartWithClearFlags) {
  ClearFloatingPointFlags();
  volatile double zero = 0.0;
  volatile double quotient = 1.0 / zero;
  (void)quotient;
  ASSERT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
  std::atomic<int> flagged{0};
  RunWorkers([&flagged](unsigned worker) {
    if (worker != 0 && std::fetestexcept(kFailingFlags) != 0) ++flagged;
  });
  EXPECT_EQ(flagged.load(), 0);
  ClearFloatingPointFlags();
}

// The workers are the processors the calculation may run on: on one (as under taskset) there
// is one worker, and the rings go one after the other even with the setting on; on two, two
// workers and the rings spread.
TEST(RunWorkers, OneWorkerAndNoSpreadOnOneProcessor) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> processors;
  for (int cpu = 0; cpu < CPU_SETSIZE && processors.size() < 2; ++cpu) {
    if (CPU_ISSET(cpu, &all)) processors.push_back(cpu);
  }
  SetRingParallelism(true);
  struct Case {
    std::size_t processors;
    unsigned workers;
    bool spread;
  };
  for (const Case c : {Case{1, 1, false}, Case{2, 2, true}}) {
    if (processors.size() < c.processors) continue;  // a machine of one processor
    SCOPED_TRACE(c.processors);
    cpu_set_t some;
    CPU_ZERO(&some);
    for (std::size_t n = 0; n < c.processors; ++n) CPU_SET(processors[n], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(WorkerCount(), c.workers);
    EXPECT_EQ(RingParallelism(), c.spread);
    std::atomic<unsigned> runs{0};
    RunWorkers([&runs](unsigned) { ++runs; });
    EXPECT_EQ(runs.load(), c.workers);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_TRUE(RingParallelism() || WorkerCount() == 1);
}

}  // namespace
}  // namespace cz
