// The workers that spread the rings' work over the cores.
#include "zone/ring_parallelism.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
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

}  // namespace
}  // namespace cz
