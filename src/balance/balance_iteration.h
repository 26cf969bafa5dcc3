#pragma once
// The balance iteration: the point balances and the ring distribution, repeated until the
// calculated mass of the reference sinter matches the weighed one and the carbon gasified
// outside the tuyeres, summed over the rings, matches the furnace value, both within 1 %.
// The first is reached by stepping the direct-reduction factor by 0.01 and solving the point
// balances again, the second by moving the carbon of every point by 1 kg per 1000 m3 of blast
// and distributing again.

#include "data/calc_state.h"

namespace cz {

// What the burden test asks for after a distribution.
enum class BurdenStep {
  kPassed,       // within 1 %: on to the carbon test
  kLowerFactor,  // too much sinter calculated: direct_reduction_factor - 0.01, solve again
  kRaiseFactor,  // too little: direct_reduction_factor + 0.01, solve again
  kNotANumber,   // the comparison is not a number: no step can change it
};

// |calculated - weighed| / weighed <= 0.01 passes; the denominator is the weighed mass itself,
// so a negative weighed mass passes at once and 0 fails the division.
BurdenStep BurdenTest(double weighed, double calculated);

// What the carbon test asks for after a passed burden test.
enum class CarbonStep {
  kPassed,       // within 1 %: the iteration ends
  kLowerCarbon,  // every point_carbon - 1, distribute again
  kRaiseCarbon,  // every point_carbon + 1, distribute again
  kNotANumber,   // the comparison is not a number: no step can change it
};

// |calculated - furnace| / furnace <= 0.01 passes; otherwise calculated >= furnace lowers the
// carbon. The denominator is the furnace value itself: a negative one passes at once.
CarbonStep CarbonTest(double furnace, double calculated);

// Weighed and calculated kg/charge of the reference sinter: sinter 1 unless its weighed mass
// (line 1) is 0, then sinter 2.
struct ReferenceSinter {
  double weighed;
  double calculated;
};
ReferenceSinter ReferenceSinterOf(const CalcState& s);

// Bounds of the iteration, which the furnace model itself leaves open.
struct BalanceIterationLimits {
  int max_solves;         // solves of the eight point balances
  int max_distributions;  // distributions over the rings, all solves together
};
inline constexpr BalanceIterationLimits kBalanceIterationLimits{100000, 300000};

// The two phases the iteration repeats.
struct BalanceIterationPhases {
  void (*solve)();       // the point balances with the current direct_reduction_factor
  void (*distribute)();  // the distribution over the rings
};

// The iteration from the first solve on (PreparePointBalances has run). Counts the solves in
// burden_test_passes and the distributions in carbon_test_passes. Throws ConvergenceError when
// it returns to a state it has been in (it would repeat itself for ever) or reaches a limit,
// and when a test compares values that are not numbers.
void RunBalanceIteration(const BalanceIterationPhases& phases,
                         const BalanceIterationLimits& limits = kBalanceIterationLimits);

// Texts of the ConvergenceError.
inline constexpr const char* kBurdenNotANumberText =
    "Iteracja bilansu wsadu nie jest zbieżna: obliczona lub ważona ilość spieku nie jest "
    "liczbą.";
inline constexpr const char* kCarbonNotANumberText =
    "Iteracja bilansu węgla nie jest zbieżna: węgiel zgazowany poza dyszami (obliczony lub "
    "dla całego pieca) nie jest liczbą.";

}  // namespace cz
