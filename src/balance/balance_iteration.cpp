// The balance iteration. Its state between two steps is small: after a solve everything the
// distribution reads depends on direct_reduction_factor alone (the solve overwrites the point
// balances, the distribution overwrites all it writes), and between two solves on point_carbon
// alone. So a factor that is solved a second time, or a point_carbon that comes back to its
// value of two distributions before, means that the iteration would go round the same states
// for ever; it is stopped there with a warning rather than left to hang. This is what happens
// when one step of 0.01 in the factor moves the calculated sinter by more than 2 % of the
// weighed mass and neither neighbouring factor is within 1 %, or one step of 1 kg in the
// carbon moves the summed carbon by more than 2 %; near the factor at which the oxygen balance
// of the point with the highest reduction index loses its hot-metal term, one step can move the
// calculated sinter by several per cent. A drift that never comes back (a factor that walks
// away without end) ends at the pass limits, which lie far beyond any furnace: 100000 solves
// are a factor change of 1000 (on real data the factor ends between about -90 and +2.4,
// beyond which the hot metal of a point turns negative), and 300000 distributions leave three
// for every solve up to that limit (real data need fewer than two: after most solves the burden
// test fails at once, and a carbon walk takes some ten steps of about 1 kg/t each).
#include "balance/balance_iteration.h"

#include <cmath>
#include <cstddef>
#include <set>
#include <string>

#include "balance/balance_stage.h"
#include "balance/warning_number.h"
#include "data/data_lines.h"
#include "platform/errors.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

constexpr long double kTolerance = 0.01L;   // relative tolerance of both tests
constexpr long double kFactorStep = 0.01L;  // step of direct_reduction_factor
constexpr long double kCarbonStep = 1.0L;   // kg per 1000 m3 of blast, step of point_carbon

// |calculated - reference| / reference, failing like any division.
long double RelativeDeviation(double reference, double calculated) {
  const long double deviation =
      std::fabs(static_cast<long double>(calculated) - reference) / reference;
  (void)Checked(deviation);  // fails on reference 0
  return deviation;
}

[[noreturn]] void ThrowFactorRepeated(double previous, double factor) {
  throw ConvergenceError(
      "Iteracja bilansu wsadu nie jest zbieżna: obliczona ilość spieku przeskakuje ważoną i nie "
      "zbliża się do niej na 1 % (współczynnik redukcji bezpośredniej waha się między " +
      WarningNumber(previous, 2) + " a " + WarningNumber(factor, 2) + ").");
}

[[noreturn]] void ThrowSolveLimit(int solves, double factor) {
  throw ConvergenceError(
      "Iteracja bilansu wsadu nie jest zbieżna: po " + std::to_string(solves) +
      " rozwiązaniach bilansów punktów sondy obliczona ilość spieku nadal różni się od ważonej "
      "o więcej niż 1 % (współczynnik redukcji bezpośredniej " +
      WarningNumber(factor, 2) + ").");
}

[[noreturn]] void ThrowCarbonRepeated(double furnace, double calculated) {
  throw ConvergenceError(
      "Iteracja bilansu węgla nie jest zbieżna: suma węgla zgazowanego poza dyszami w "
      "pierścieniach (" +
      WarningNumber(calculated, 2) + " kg/t) przeskakuje wartość dla całego pieca (" +
      WarningNumber(furnace, 2) + " kg/t) i nie zbliża się do niej na 1 %.");
}

[[noreturn]] void ThrowDistributionLimit(int distributions) {
  throw ConvergenceError(
      "Iteracja bilansu nie jest zbieżna: po " + std::to_string(distributions) +
      " rozdziałach wsadu na pierścienie obliczona ilość spieku nadal różni się od ważonej "
      "lub węgiel zgazowany poza dyszami od wartości dla całego pieca o więcej niż 1 %.");
}

// Every point_carbon moved by one step, up or down.
void StepPointCarbon(CalcState& s, long double step) {
  for (std::size_t p = 1; p <= s.point_carbon.size(); ++p) {
    s.point_carbon[p] = Checked(s.point_carbon[p] + step);
  }
}

// Distributions after one solve, until the burden test fails (the factor is stepped and true
// is returned: solve again) or both tests pass (false: done). The limits are tested before a
// step, so that the state at a limit is that of the last distribution.
bool DistributeUntilSolve(CalcState& s, const BalanceIterationPhases& phases,
                          const BalanceIterationLimits& limits) {
  using Carbon = decltype(CalcState::point_carbon);
  Carbon before_last{};  // point_carbon before the last carbon step
  Carbon last{};         // point_carbon at the last distribution
  int carbon_steps = 0;
  for (;;) {
    phases.distribute();
    ++s.carbon_test_passes;

    const ReferenceSinter sinter = ReferenceSinterOf(s);
    const BurdenStep burden = BurdenTest(sinter.weighed, sinter.calculated);
    if (burden == BurdenStep::kNotANumber) throw ConvergenceError(kBurdenNotANumberText);
    if (burden != BurdenStep::kPassed) {
      if (s.burden_test_passes >= limits.max_solves) {
        ThrowSolveLimit(s.burden_test_passes, s.direct_reduction_factor);
      }
      if (s.carbon_test_passes >= limits.max_distributions) {
        ThrowDistributionLimit(s.carbon_test_passes);
      }
      const long double step = burden == BurdenStep::kLowerFactor ? -kFactorStep : kFactorStep;
      s.direct_reduction_factor = Checked(s.direct_reduction_factor + step);
      return true;
    }

    long double step = 0.0L;
    switch (CarbonTest(s.reduction_carbon, s.reduction_carbon_calc)) {
      case CarbonStep::kNotANumber:
        throw ConvergenceError(kCarbonNotANumberText);
      case CarbonStep::kPassed:
        return false;
      case CarbonStep::kLowerCarbon:
        step = -kCarbonStep;
        break;
      case CarbonStep::kRaiseCarbon:
        step = kCarbonStep;
        break;
    }
    if (s.carbon_test_passes >= limits.max_distributions) {
      ThrowDistributionLimit(s.carbon_test_passes);
    }
    before_last = last;
    last = s.point_carbon;
    StepPointCarbon(s, step);
    ++carbon_steps;
    if (carbon_steps >= 2 && s.point_carbon == before_last) {
      ThrowCarbonRepeated(s.reduction_carbon, s.reduction_carbon_calc);
    }
  }
}

}  // namespace

BurdenStep BurdenTest(double weighed, double calculated) {
  const long double deviation = RelativeDeviation(weighed, calculated);
  if (std::isnan(deviation)) return BurdenStep::kNotANumber;
  if (deviation <= kTolerance) return BurdenStep::kPassed;
  return calculated > weighed ? BurdenStep::kLowerFactor : BurdenStep::kRaiseFactor;
}

CarbonStep CarbonTest(double furnace, double calculated) {
  const long double deviation = RelativeDeviation(furnace, calculated);
  if (std::isnan(deviation)) return CarbonStep::kNotANumber;
  if (deviation <= kTolerance) return CarbonStep::kPassed;
  return calculated >= furnace ? CarbonStep::kLowerCarbon : CarbonStep::kRaiseCarbon;
}

ReferenceSinter ReferenceSinterOf(const CalcState& s) {
  if (StoredLine(s, kSinter1Mass_1) != 0.0) return {StoredLine(s, kSinter1Mass_1), s.calc_sinter1};
  return {StoredLine(s, kSinter2Mass_16), s.calc_sinter2};
}

void RunBalanceIteration(const BalanceIterationPhases& phases,
                         const BalanceIterationLimits& limits) {
  CalcState& s = state();
  s.burden_test_passes = 0;
  s.carbon_test_passes = 0;
  std::set<double> solved_factors;
  double previous_factor = s.direct_reduction_factor;
  for (;;) {
    if (!solved_factors.insert(s.direct_reduction_factor).second) {
      ThrowFactorRepeated(previous_factor, s.direct_reduction_factor);
    }
    previous_factor = s.direct_reduction_factor;
    phases.solve();
    ++s.burden_test_passes;
    if (!DistributeUntilSolve(s, phases, limits)) return;
  }
}

void IterateBalances() {
  PreparePointBalances();
  RunBalanceIteration({SolvePointBalances, DistributeOverRings});
}

}  // namespace cz
