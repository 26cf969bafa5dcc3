#include "platform/calculation_step.h"

namespace cz {
namespace {

struct Step {
  const char* what;
  std::size_t number;
};

// Deeper steps than this are not kept (none of the stages nests so deep); the depth still
// counts them so that the scopes pair up.
constexpr std::size_t kMaxDepth = 8;

thread_local Step steps[kMaxDepth];
thread_local std::size_t depth = 0;

std::string TextOf(const Step& step) {
  std::string text = step.what;
  if (step.number != 0) text += " " + std::to_string(step.number);
  return text;
}

}  // namespace

CalculationStep::CalculationStep(const char* what, std::size_t number) {
  if (depth < kMaxDepth) steps[depth] = Step{what, number};
  ++depth;
}

CalculationStep::~CalculationStep() { --depth; }

std::string CurrentCalculationStep() {
  const std::size_t kept = depth < kMaxDepth ? depth : kMaxDepth;
  if (kept == 0) return {};
  std::string text = " in " + TextOf(steps[kept - 1]);
  if (kept > 1) text += " (" + TextOf(steps[0]) + ")";
  return text;
}

}  // namespace cz
