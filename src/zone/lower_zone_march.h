#pragma once
// The march of one ring through the lower zone: a counter-current heat exchange integrated
// downward from the reserve zone in depth steps of 0.01 m. The burden (slag, carbon, FeO) is
// heated by the gas; between 1000 and 1450 degC the solution-loss reaction gasifies carbon and
// takes heat, and a heat sink stands for the melting.
//
// A march is a pure function of the ring's data, its K2 and its start gas temperature, so the
// calibration of K2 can try several of them side by side. Every value that the march keeps from
// one statement to the next is a double, as stored; each formula is evaluated in extended
// precision.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/calc_state.h"

namespace cz {

// The data of one ring that stay fixed through its marches.
struct MarchRing {
  int ring_number;                            // 1..8, for messages
  double area;                                // S, m2
  long double blast;                          // Q, thousands of m3 of hot blast per hour
  double bottom_gas_temp;                     // Tb, degC
  double reserve_zone_level;                  // m, where every march starts
  double reserve_zone_gas_temp;               // degC
  double march_length;                        // m, depth of a calibration march
  double march_step;                          // m, 0.01
  double burden_heat_cap;                     // kcal/(h degC), ring_burden_heat_cap
  double co_volume, h2_volume, n2_volume;     // m3/h from the tuyeres
  double co_mass, h2_mass, n2_mass;           // kg/h
  double simnp_carbon;                        // kg C per kg hot metal for the metalloid reduction
  double point_hot_metal;                     // kg per 1000 m3 blast
  double point_carbon;                        // kg per 1000 m3 blast, gasified outside the tuyeres
  double point_slag_heat;                     // slag term of the point (226 kcal/kg times slag)
  double point_coke, point_nut1, point_nut2;  // kg per 1000 m3 blast
  double coke_c, nut1_c, nut2_c;              // % carbon as charged
  double point_dust_carbon;                   // kg per 1000 m3 blast
  double solution_rate_peak;                  // kg/(h degC)
  double melt_heat_coefficient;               // kcal/(h degC)
  double softening_temp, melting_temp;        // degC, where passes 2 and 3 end
};

// The values a march carries from step to step, all stored as doubles.
struct MarchValues {
  double ring_gas_heat_cap = 0.0;  // kcal/(h degC), at the start gas temperature
  std::int32_t step_count = 0;
  double burden_temp = 0.0;           // t, degC
  double burden_temp_prev = 0.0;      // t', degC: t at the start of the last step
  double depth = 0.0;                 // m
  double gas_temp = 0.0;              // Tg, degC
  double slag_mass = 0.0;             // kg/h
  double carbon_mass = 0.0;           // kg/h
  double feo_mass = 0.0;              // kg/h
  double first_burden_mass = 0.0;     // kg/h: slag + carbon + FeO at the first step
  double solution_carbon_rate = 0.0;  // r, kg/(h degC), at the start of the last step
  // Working values of a step.
  double cp_slag = 0.0, cp_coke = 0.0, cp_feo = 0.0, cp_burden = 0.0;  // kcal/(kg degC)
  double cp_co = 0.0, cp_h2 = 0.0, cp_n2 = 0.0, cp_gas = 0.0;          // kcal/(kg degC)
  double burden_mass = 0.0;                                            // kg/h
  double gas_mass = 0.0;                                               // kg/h
  double solution_heat_per_carbon = 0.0;                               // kcal/kg C
  double gas_heat_cap = 0.0;                                           // kcal/(h degC)
  double burden_heat_cap = 0.0;                                        // kcal/(h degC)
  double melt_heat_sink = 0.0;                                         // kcal/(h degC)
};

// What ends a march.
enum class MarchPass {
  kCalibration,  // the depth has reached reserve_zone_level + march_length
  kSoftening,    // the burden has reached the end temperature (softening_temp)
  kMelting,      // the burden has reached the end temperature (melting_temp)
};

// Steps a march may take: 10000 steps of 0.01 m are 100 m below the reserve zone, four times
// the depth of the tuyeres below the stock line. A march still going there has stopped
// heating the burden (the gas is not hotter than it).
inline constexpr std::int32_t kMaxMarchSteps = 10000;

// A burden (slag + carbon + FeO) below this share of its mass at the first step of a march has
// been used up: the ring's balance left it too little FeO for its solution loss.
inline constexpr long double kBurdenMassLeftShare = 1e-6L;

// The message that ends a run whose march used up the burden of a ring, at the start depth (m)
// of that step.
std::string BurdenUsedUpText(int ring_number, double depth);

// The ring's fixed march data from the calculation state (after the lower-zone heat terms and
// the K2 estimate, with march_step and march_length set).
MarchRing LoadMarchRing(const CalcState& s, std::size_t k);

// FeO in the burden (kg/h) with which every march of `ring` starts: what the burden's water
// equivalent leaves after its slag and carbon, with the specific heats at the reserve-zone gas
// temperature. Negative when the ring's point balance gave too little burden for its slag and
// carbon. Throws FloatingPointError.
double MarchStartFeoMass(const MarchRing& ring);

// One march of `ring` with coefficient k2 and start gas temperature tg0 (the raise
// above K2 = 10000 already applied), ending as `pass` says (end_temp for the burden passes).
// Pure: the state is not touched. Throws FloatingPointError, or ConvergenceError at
// kMaxMarchSteps or when the burden is used up (BurdenUsedUpText).
MarchValues RunMarch(const MarchRing& ring, double k2, double tg0, MarchPass pass, double end_temp);

// What a calibration march shows the fast calibration: whether it ends the calibration and
// whether it is regular. A march is irregular when after some step the gas is no hotter than the
// burden, or a water equivalent (gas or burden, kcal/(h degC)) is 0 or less or above 100 times
// its first-step value: there the explicit march stops following the heat exchange, and its end
// gas temperature no longer rises steadily with K2.
struct CalibrationProbe {
  enum class Outcome {
    kShort,      // regular, the gas ends below the bottom gas temperature
    kReaches,    // regular, the gas ends at the bottom gas temperature or above
    kIrregular,  // irregular, whatever its end
    kFailed,     // the march threw (a floating-point failure, a bound)
  };
  Outcome outcome = Outcome::kFailed;
  double end_gas_temp = 0.0;  // degC, for kShort and kReaches
  MarchValues end;            // the march's end, for kShort, kReaches and kIrregular
  // The march's values after the first step that brought the burden to the softening and to
  // the melting temperature, when it did (for kShort, kReaches and kIrregular): where the march
  // of pass 2 or 3 with the same K2 and start gas temperature ends, since it takes the same
  // steps up to there.
  std::optional<MarchValues> at_softening;
  std::optional<MarchValues> at_melting;
};

// End temperature of the calibration pass (march_end_temp), degC; its marches end at a depth.
inline constexpr double kCalibrationEndTemp = 1450.0;

// A calibration march of `ring` with coefficient k2 and start gas temperature tg0, watched.
// Never throws; the floating-point flags are clear afterwards.
CalibrationProbe ProbeCalibrationMarch(const MarchRing& ring, double k2, double tg0);

// Two such marches (of two rings, or of one) run side by side in one loop, each with the
// operations of ProbeCalibrationMarch in its order: the probes are theirs. Never throws; the
// floating-point flags are clear afterwards.
std::array<CalibrationProbe, 2> ProbeCalibrationMarchPair(const MarchRing& ring_a, double k2_a,
                                                          double tg0_a, const MarchRing& ring_b,
                                                          double k2_b, double tg0_b);

// The same march on the calculation state of ring k, with k2_coefficient[k] and
// march_start_gas_temp[k] as they are: the march fields of the ring (ring_gas_heat_cap,
// march_step_count, march_depth, march_gas_temp, march_burden_temp, the masses,
// solution_carbon_rate) hold its end. When a statement fails, the fields hold what was stored
// before it, and the error propagates.
MarchValues RunMarchOnState(CalcState& s, std::size_t k, const MarchRing& ring, MarchPass pass,
                            double end_temp);

// Writes the end of a march into the march fields of ring k, as RunMarchOnState leaves them
// after a march that did not fail.
void StoreMarchEnd(const MarchValues& end, CalcState& s, std::size_t k);

}  // namespace cz
