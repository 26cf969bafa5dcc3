// One march of a ring through the lower zone, from the reserve zone downward in 0.01 m steps.
//
// The march runs fast: every stored value is rounded to double as it is stored, and the
// processor's floating-point flags are tested once per step. When a step has failed, the march
// is replayed from its start with every statement checked, on the values the state held before
// it, so that the state ends as the statement-by-statement calculation leaves it: the values
// stored before the failing statement, and the error.

#include "zone/lower_zone_march.h"

#include <array>
#include <cfenv>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/floating_point.h"
#include "zone/loop_arithmetic.h"
#include "zone/lower_zone_model.h"

namespace cz {
namespace {

using Real = long double;

// Stored values rounded plainly; the flags are tested when the march ends. A march that failed
// on the way has gone on with infinite or NaN values to its end or its step limit (it cannot run
// longer), and is then replayed.
struct FastStores {
  static constexpr bool kChecked = false;
  static double Store(Real value) { return static_cast<double>(value); }
  static void EndOfMarch() { CheckFloatingPoint(); }
};

// Every stored value checked as it is stored.
struct CheckedStores {
  static constexpr bool kChecked = true;
  static double Store(Real value) { return Checked(value); }
  static void EndOfMarch() {}
};

// Stored values rounded plainly and the flags not tested at all: two probes marching side by
// side share the flags, which are tested once when both have ended.
struct UntestedStores {
  static constexpr bool kChecked = false;
  static double Store(Real value) { return static_cast<double>(value); }
  static void EndOfMarch() {}
};

// Terms that stay fixed through a march; the checked replay computes them within each formula.
struct MarchTerms {
  Real exchange;        // march_step * S * K2, kcal/(h degC) per degC of difference
  Real gas_mass_total;  // kg/h: CO + H2 + N2 from the tuyeres
  Real melt_span;       // Tb - 1020, degC
  Real end_depth;       // m: reserve_zone_level + march_length, end of a calibration march
};

MarchTerms TermsOf(const MarchRing& ring, double k2) {
  return MarchTerms{static_cast<Real>(ring.march_step) * ring.area * k2,
                    static_cast<Real>(ring.co_mass) + ring.h2_mass + ring.n2_mass,
                    ring.bottom_gas_temp - 1020.0L,
                    static_cast<Real>(ring.reserve_zone_level) + ring.march_length};
}

// The start of a march at the reserve zone.
template <class P>
void StartMarch(const MarchRing& ring, double tg0, MarchValues& v) {
  // m3 per 1000 m3 blast: CO of the metalloid reduction and of the solution loss.
  const Real reduction_co =
      ring.simnp_carbon * static_cast<Real>(ring.point_hot_metal) * 22.4L / 12.0L +
      22.4L * ring.point_carbon / 12.0L;
  // kcal/(h degC): the gas at the start temperature, kcal/(kmol degC) over 22.4 m3/kmol.
  v.ring_gas_heat_cap =
      P::Store((MolarHeatCo(tg0) * (reduction_co * ring.blast + ring.co_volume) +
                MolarHeatN2(tg0) * ring.n2_volume + MolarHeatH2(tg0) * ring.h2_volume) /
               22.4L);
  v.step_count = 0;
  v.burden_temp = 1000.0;
  v.burden_temp_prev = 1000.0;
  v.depth = ring.reserve_zone_level;
  v.gas_temp = tg0;
  v.slag_mass = P::Store(ring.point_slag_heat * ring.blast / 226.0L);
  const Real carbon = static_cast<Real>(ring.point_coke) * ring.coke_c * 0.01L +
                      static_cast<Real>(ring.point_nut1) * ring.nut1_c * 0.01L +
                      static_cast<Real>(ring.point_nut2) * ring.nut2_c * 0.01L -
                      ring.point_dust_carbon;
  v.carbon_mass = P::Store(carbon * ring.blast);
  // The burden's water equivalent fixes its FeO, with the specific heats at the reserve-zone
  // gas temperature.
  const Real trg = ring.reserve_zone_gas_temp;
  v.feo_mass = P::Store((ring.burden_heat_cap - SlagSpecificHeat(trg) * v.slag_mass -
                         CokeSpecificHeat(trg) * v.carbon_mass) /
                        (MolarHeatFeO(trg) / 71.0L));
}

[[noreturn]] void ThrowBurdenUsedUp(const MarchRing& ring, double depth) {
  throw ConvergenceError(BurdenUsedUpText(ring.ring_number, depth));
}

// The burden's heat capacity divides by its mass: a march whose burden is gone (none left, or a
// negative FeO that outweighs the rest) ends there, before the division. The mass falls
// geometrically towards 0 in such a march, so the test is against its first-step mass rather
// than the last bits of an exact 0.
template <class P>
void StopWhenBurdenUsedUp(const MarchRing& ring, Real burden, bool first, MarchValues& v) {
  if (first) v.first_burden_mass = P::Store(burden);
  if (burden <= 0.0L || burden < kBurdenMassLeftShare * v.first_burden_mass) {
    P::EndOfMarch();  // a failed statement comes first
    ThrowBurdenUsedUp(ring, v.depth);
  }
}

// One step of 0.01 m.
template <class P>
void MarchStep(const MarchRing& ring, double k2, const MarchTerms& terms, MarchValues& v) {
  ++v.step_count;
  const bool first = v.step_count == 1;
  const Real t = v.burden_temp;
  // The reaction heat depends on t alone and has the step's longest latency (its logarithm):
  // the fast march starts it first. Its place among the stores matters only to the checked
  // replay, which keeps the order of the formulas.
  if constexpr (!P::kChecked) v.solution_heat_per_carbon = P::Store(SolutionHeatPerCarbon(t));
  v.cp_slag = P::Store(SlagSpecificHeat(t));
  v.cp_coke = P::Store(CokeSpecificHeat(t));
  v.cp_feo = P::Store(MolarHeatFeO(t) / 71.0L);
  if (!first) {
    // The last step's solution loss took 2.33 = 28/12 kg of CO per kg of carbon out of the
    // burden: 12/28 of it carbon, 16/28 oxygen of the FeO.
    const Real rate = v.solution_carbon_rate;
    const Real heating = t - v.burden_temp_prev;
    v.carbon_mass = P::Store(v.carbon_mass - 2.33L * rate * heating * 12.0L / 28.0L);
    v.feo_mass = P::Store(v.feo_mass - 2.33L * rate * heating * 16.0L / 28.0L);
  }
  const Real slag = v.slag_mass;
  const Real carbon = v.carbon_mass;
  const Real feo = v.feo_mass;
  StopWhenBurdenUsedUp<P>(ring, slag + carbon + feo, first, v);
  v.cp_burden =
      P::Store((slag * v.cp_slag + carbon * v.cp_coke + feo * v.cp_feo) / (slag + carbon + feo));
  if (first) v.burden_mass = P::Store(ring.burden_heat_cap / static_cast<Real>(v.cp_burden));

  const Real tg = v.gas_temp;
  v.cp_co = P::Store(MolarHeatCo(tg) / 28.0L);
  v.cp_h2 = P::Store(MolarHeatH2(tg) / 2.0L);
  v.cp_n2 = P::Store(MolarHeatN2(tg) / 28.0L);
  const Real gas_mass_total = P::kChecked
                                  ? static_cast<Real>(ring.co_mass) + ring.h2_mass + ring.n2_mass
                                  : terms.gas_mass_total;
  v.cp_gas = P::Store((ring.co_mass * static_cast<Real>(v.cp_co) +
                       ring.h2_mass * static_cast<Real>(v.cp_h2) +
                       ring.n2_mass * static_cast<Real>(v.cp_n2)) /
                      gas_mass_total);
  if (first) v.gas_mass = P::Store(v.ring_gas_heat_cap / static_cast<Real>(v.cp_gas));

  if constexpr (P::kChecked) v.solution_heat_per_carbon = P::Store(SolutionHeatPerCarbon(t));
  v.gas_heat_cap = P::Store(static_cast<Real>(v.cp_gas) * v.gas_mass);
  v.burden_heat_cap = P::Store(static_cast<Real>(v.cp_burden) * v.burden_mass);
  v.solution_carbon_rate = P::Store(SolutionCarbonRate(v.burden_temp, ring.solution_rate_peak));
  const Real melt_span = P::kChecked ? ring.bottom_gas_temp - 1020.0L : terms.melt_span;
  v.melt_heat_sink = P::Store((tg - 1020.0L) * ring.melt_heat_coefficient / melt_span);
  v.burden_temp_prev = v.burden_temp;

  // kcal/h exchanged in the slice, with the temperatures at the start of the step.
  const Real exchange =
      P::kChecked ? static_cast<Real>(ring.march_step) * ring.area * k2 : terms.exchange;
  const double q = P::Store(exchange * (tg - t));
  v.gas_temp = P::Store(tg + q / static_cast<Real>(v.gas_heat_cap));
  const Real rate = v.solution_carbon_rate;
  v.burden_temp =
      P::Store(t + q / (rate * v.solution_heat_per_carbon + v.burden_heat_cap + v.melt_heat_sink));
  const Real gasified = 2.33L * rate * (static_cast<Real>(v.burden_temp) - v.burden_temp_prev);
  v.gas_mass = P::Store(v.gas_mass - gasified);
  v.burden_mass = P::Store(v.burden_mass - gasified);
}

[[noreturn]] void ThrowStepLimit(const MarchRing& ring, MarchPass pass) {
  std::string what;
  switch (pass) {
    case MarchPass::kCalibration:
      what = "marsz kalibracji współczynnika K2 jest dłuższy niż 100 m";
      break;
    case MarchPass::kSoftening:
      what = "wsad nie osiąga temperatury mięknięcia w odległości 100 m poniżej strefy rezerwowej";
      break;
    case MarchPass::kMelting:
      what = "wsad nie osiąga temperatury topnienia w odległości 100 m poniżej strefy rezerwowej";
      break;
  }
  throw ConvergenceError("Obliczenia strefy dolnej nie są zbieżne: " + what + " (pierścień " +
                         std::to_string(ring.ring_number) + ").");
}

// Watches nothing.
struct NoWatch {
  void AfterStep(const MarchValues&) {}
};

// Watches whether a march stays regular: after every step the gas is hotter than the burden,
// and both water equivalents stay above 0 and at most 100 times their first-step values.
struct RegularityWatch {
  static constexpr long double kMaxGrowth = 100.0L;
  bool regular = true;
  double first_gas_heat_cap = 0.0;
  double first_burden_heat_cap = 0.0;

  void AfterStep(const MarchValues& v) {
    if (v.step_count == 1) {
      first_gas_heat_cap = v.gas_heat_cap;
      first_burden_heat_cap = v.burden_heat_cap;
    }
    if (!(v.gas_temp > v.burden_temp) || !Within(v.gas_heat_cap, first_gas_heat_cap) ||
        !Within(v.burden_heat_cap, first_burden_heat_cap)) {
      regular = false;
    }
  }

  static bool Within(double value, double first) {
    return value > 0.0 && value <= kMaxGrowth * first;
  }
};

// Watches a calibration march for the probe: its regularity, and the first steps after which
// the burden is no colder than the softening and the melting temperature (the test that ends
// the march of pass 2 and 3, so that their ends are these steps' values).
struct ProbeWatch {
  RegularityWatch regularity;
  const MarchRing& ring;
  std::optional<MarchValues> at_softening;
  std::optional<MarchValues> at_melting;

  explicit ProbeWatch(const MarchRing& r) : ring(r) {}

  void AfterStep(const MarchValues& v) {
    regularity.AfterStep(v);
    if (!at_softening && !(v.burden_temp < ring.softening_temp)) at_softening = v;
    if (!at_melting && !(v.burden_temp < ring.melting_temp)) at_melting = v;
  }
};

// A whole march on `v`, which holds what was stored when a statement fails.
template <class P, class Watch = NoWatch>
void March(const MarchRing& ring, double k2, double tg0, MarchPass pass, double end_temp,
           MarchValues& v, Watch&& watch = Watch{}) {
  const MarchTerms terms = TermsOf(ring, k2);
  StartMarch<P>(ring, tg0, v);
  for (;;) {
    MarchStep<P>(ring, k2, terms, v);
    watch.AfterStep(v);
    const bool goes_on =
        pass == MarchPass::kCalibration ? v.depth < terms.end_depth : v.burden_temp < end_temp;
    if (!goes_on) break;
    if (v.step_count >= kMaxMarchSteps) {
      P::EndOfMarch();  // a failed statement comes first
      ThrowStepLimit(ring, pass);
    }
    v.depth = P::Store(v.depth + 0.01L);
  }
  P::EndOfMarch();
}

// The outcome of a calibration march that ended without a failure.
CalibrationProbe ProbeOf(const MarchRing& ring, const MarchValues& v, const ProbeWatch& watch) {
  CalibrationProbe probe;
  probe.outcome = !watch.regularity.regular            ? CalibrationProbe::Outcome::kIrregular
                  : v.gas_temp >= ring.bottom_gas_temp ? CalibrationProbe::Outcome::kReaches
                                                       : CalibrationProbe::Outcome::kShort;
  probe.end_gas_temp = v.gas_temp;
  probe.end = v;
  probe.at_softening = watch.at_softening;
  probe.at_melting = watch.at_melting;
  return probe;
}

// One calibration march of a pair, step by step.
struct ProbeLane {
  ProbeLane(const MarchRing& r, double k2_value, double tg0) : ring(r), k2(k2_value), watch(r) {
    terms = TermsOf(ring, k2);
    StartMarch<UntestedStores>(ring, tg0, v);
  }

  // One step; false once the march has ended, at its depth or by a throw (failed). The step's
  // formulas are inlined here, so that the steps of the two marches follow each other in the
  // loop's body.
  [[gnu::flatten]] bool Step() {
    try {
      MarchStep<UntestedStores>(ring, k2, terms, v);
      watch.AfterStep(v);
      if (!(v.depth < terms.end_depth)) return false;
      if (v.step_count >= kMaxMarchSteps) ThrowStepLimit(ring, MarchPass::kCalibration);
      v.depth = UntestedStores::Store(v.depth + 0.01L);
      return true;
    } catch (...) {
      failed = true;
      return false;
    }
  }

  CalibrationProbe Probe() const {
    if (failed) return CalibrationProbe{};
    return ProbeOf(ring, v, watch);
  }

  const MarchRing& ring;
  const double k2;
  MarchTerms terms{};
  MarchValues v;
  ProbeWatch watch;
  bool failed = false;
};

MarchValues LoadMarchValues(const CalcState& s, std::size_t k) {
  MarchValues v;
  v.ring_gas_heat_cap = s.ring_gas_heat_cap[k];
  v.step_count = s.march_step_count[k];
  v.burden_temp = s.march_burden_temp[k];
  v.depth = s.march_depth[k];
  v.gas_temp = s.march_gas_temp[k];
  v.slag_mass = s.march_slag_mass[k];
  v.carbon_mass = s.march_carbon_mass[k];
  v.feo_mass = s.march_feo_mass[k];
  v.solution_carbon_rate = s.solution_carbon_rate[k];
  return v;
}

}  // namespace

void StoreMarchEnd(const MarchValues& v, CalcState& s, std::size_t k) {
  s.ring_gas_heat_cap[k] = v.ring_gas_heat_cap;
  s.march_step_count[k] = v.step_count;
  s.march_burden_temp[k] = v.burden_temp;
  s.march_depth[k] = v.depth;
  s.march_gas_temp[k] = v.gas_temp;
  s.march_slag_mass[k] = v.slag_mass;
  s.march_carbon_mass[k] = v.carbon_mass;
  s.march_feo_mass[k] = v.feo_mass;
  s.solution_carbon_rate[k] = v.solution_carbon_rate;
}

std::string BurdenUsedUpText(int ring_number, double depth) {
  char depth_text[64];
  std::snprintf(depth_text, sizeof depth_text, "%.2f", depth);
  return "Masa wsadu w pierścieniu " + std::to_string(ring_number) +
         " spadła do zera na głębokości " + depth_text +
         " m; bilans tego pierścienia jest niespójny.";
}

double MarchStartFeoMass(const MarchRing& ring) {
  MarchValues v;
  // The start values of the first march, whose FeO does not depend on the start gas
  // temperature.
  StartMarch<CheckedStores>(ring, ring.reserve_zone_gas_temp, v);
  return v.feo_mass;
}

MarchRing LoadMarchRing(const CalcState& s, std::size_t k) {
  MarchRing ring{};
  ring.ring_number = static_cast<int>(k);
  ring.area = s.ring_area[k];
  ring.blast = s.ring_blast[k] / 1000.0L;
  ring.bottom_gas_temp = s.ring_bottom_gas_temp[k];
  ring.reserve_zone_level = s.reserve_zone_level[k];
  ring.reserve_zone_gas_temp = s.reserve_zone_gas_temp[k];
  ring.march_length = s.march_length[k];
  ring.march_step = s.march_step;
  ring.burden_heat_cap = s.ring_burden_heat_cap[k];
  ring.co_volume = s.ring_co_volume[k];
  ring.h2_volume = s.ring_h2_volume[k];
  ring.n2_volume = s.ring_n2_volume[k];
  ring.co_mass = s.ring_co_mass[k];
  ring.h2_mass = s.ring_h2_mass[k];
  ring.n2_mass = s.ring_n2_mass[k];
  ring.simnp_carbon = s.simnp_carbon;
  ring.point_hot_metal = s.point_hot_metal[k];
  ring.point_carbon = s.point_carbon[k];
  ring.point_slag_heat = s.point_slag_heat[k];
  ring.point_coke = s.point_coke[k];
  ring.point_nut1 = s.point_nut1[k];
  ring.point_nut2 = s.point_nut2[k];
  ring.coke_c = s.coke_c;
  ring.nut1_c = s.nut1_c;
  ring.nut2_c = s.nut2_c;
  ring.point_dust_carbon = s.point_dust_carbon[k];
  ring.solution_rate_peak = s.solution_rate_peak[k];
  ring.melt_heat_coefficient = s.melt_heat_coefficient[k];
  ring.softening_temp = s.softening_temp;
  ring.melting_temp = s.melting_temp;
  return ring;
}

MarchValues RunMarch(const MarchRing& ring, double k2, double tg0, MarchPass pass,
                     double end_temp) {
  MarchValues v;
  March<FastStores>(ring, k2, tg0, pass, end_temp, v);
  return v;
}

CalibrationProbe ProbeCalibrationMarch(const MarchRing& ring, double k2, double tg0) {
  try {
    MarchValues v;
    ProbeWatch watch(ring);
    March<FastStores>(ring, k2, tg0, MarchPass::kCalibration, kCalibrationEndTemp, v, watch);
    return ProbeOf(ring, v, watch);
  } catch (...) {
    ClearFloatingPointFlags();
    return CalibrationProbe{};
  }
}

std::array<CalibrationProbe, 2> ProbeCalibrationMarchPair(const MarchRing& ring_a, double k2_a,
                                                          double tg0_a, const MarchRing& ring_b,
                                                          double k2_b, double tg0_b) {
  const auto one_by_one = [&] {
    const CalibrationProbe a = ProbeCalibrationMarch(ring_a, k2_a, tg0_a);
    return std::array<CalibrationProbe, 2>{a, ProbeCalibrationMarch(ring_b, k2_b, tg0_b)};
  };
  // A failure flagged before would fail the first march: as one by one.
  if (std::fetestexcept(kFailingFlags) != 0) return one_by_one();
  ProbeLane a(ring_a, k2_a, tg0_a);
  ProbeLane b(ring_b, k2_b, tg0_b);
  // Each step of a and of b in turn: the two chains of dependent divisions and logarithms are
  // independent of each other, so the processor overlaps them.
  bool a_goes_on = true;
  bool b_goes_on = true;
  while (a_goes_on && b_goes_on) {
    a_goes_on = a.Step();
    b_goes_on = b.Step();
  }
  while (a_goes_on) a_goes_on = a.Step();
  while (b_goes_on) b_goes_on = b.Step();
  __asm__ volatile("" : : "m"(a.v), "m"(b.v));
  if (std::fetestexcept(kFailingFlags) != 0) {
    // One of them (or both) failed a statement; which one the shared flags do not say.
    ClearFloatingPointFlags();
    return one_by_one();
  }
  return {a.Probe(), b.Probe()};
}

MarchValues RunMarchOnState(CalcState& s, std::size_t k, const MarchRing& ring, MarchPass pass,
                            double end_temp) {
  const double k2 = s.k2_coefficient[k];
  const double tg0 = s.march_start_gas_temp[k];
  MarchValues v = LoadMarchValues(s, k);
  try {
    March<FastStores>(ring, k2, tg0, pass, end_temp, v);
  } catch (const FloatingPointError&) {
    // Replay from the start, statement by statement, on the values stored before the march.
    v = LoadMarchValues(s, k);
    double k2_again = k2;
    double tg0_again = tg0;
    ForgetValue(k2_again);
    ForgetValue(tg0_again);
    try {
      March<CheckedStores>(ring, k2_again, tg0_again, pass, end_temp, v);
    } catch (...) {
      StoreMarchEnd(v, s, k);
      throw;
    }
  } catch (const ConvergenceError&) {
    StoreMarchEnd(v, s, k);
    throw;
  }
  StoreMarchEnd(v, s, k);
  return v;
}

}  // namespace cz
