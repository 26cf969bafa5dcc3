#pragma once
// Where the calculation of the calling thread is, so that a floating-point failure can say in
// which stage and step it happened: "Invalid floating point operation in the upper zone of
// ring 3 (stage 2)". Steps nest: a stage, then a step of it, each a scope object on the stack.
//
//   const CalculationStep stage("stage 2");
//   for (std::size_t k = 1; k <= kRings; ++k) {
//     const CalculationStep ring("the upper zone of ring", k);
//     ...
//   }
//
// A step costs two stores and no allocation; worker threads of a stage have no steps of their
// own (a stage whose workers failed runs again in order on the calling thread).

#include <cstddef>
#include <string>

namespace cz {

class CalculationStep {
 public:
  // `what` must outlive the step (a literal); `number` (a ring or probe point, 1 to 8) is
  // written after it when it is not 0.
  explicit CalculationStep(const char* what, std::size_t number = 0);
  ~CalculationStep();
  CalculationStep(const CalculationStep&) = delete;
  CalculationStep& operator=(const CalculationStep&) = delete;
};

// " in STEP (STAGE)" for the innermost step within the outermost one, " in STEP" for a single
// one, "" outside every step.
std::string CurrentCalculationStep();

}  // namespace cz
