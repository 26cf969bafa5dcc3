// Calculation stage 2: the upper zone of every ring, from the stock line to the reserve zone.
//
// Per ring: the gas volumes and water equivalents that stage 3 uses, the heat content of the gas
// at the probe point, the burden temperature at the probe level, then two searches of the
// upper-zone model (zone/upper_zone_model.h) for alfa and K1, and the depth where the burden
// reaches 1000 degC (the reserve zone).
//
// Three statements are protected: the coefficient of each search pass (trial_k, k1_coefficient)
// and the reserve-zone depth before its offset. When one of them fails (a logarithm of a value
// that is not positive, a zero divisor, an overflow), its field keeps the value it had (from the
// previous pass, or from the previous run) and the stage goes on. Every other failure ends the
// run.

#include "zone/upper_zone_stage.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/calculation_step.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "zone/level_caps.h"
#include "zone/protected_store.h"
#include "zone/ring_parallelism.h"
#include "zone/upper_zone_search.h"

namespace cz {
namespace {

constexpr std::size_t kRings = 8;

// Burden temperature at the stock line in this stage, degC.
constexpr double kStockBurdenTemp = 20.0;
// Burden temperature that defines the reserve zone, degC.
constexpr double kReserveZoneTemp = 1000.0;
// Deepest reserve-zone level stored, m below the top of the throat, as compared with.
constexpr long double kReserveLevelMax = 21.6L;
static_assert(static_cast<double>(kReserveLevelMax) == kReserveZoneLevelCap);

// Dust, slag term, the tuyere gases through the ring and the gas heat at the probe point.
void ComputeRingGas(CalcState& s, std::size_t k) {
  const long double q = s.ring_blast[k] / 1000.0L;  // thousands of m3 of hot blast per hour
  s.point_dust[k] =
      Checked(StoredLine(s, kFlueDustMass_198) * static_cast<long double>(s.point_hot_metal[k]) /
              s.hot_metal_per_charge);
  s.point_slag_heat[k] = Checked(static_cast<long double>(s.slag_oxides) * s.point_hot_metal[k] *
                                 226.0L / s.hot_metal_per_charge);
  s.point_dust_carbon[k] = Checked(static_cast<long double>(s.point_dust[k]) *
                                   StoredLine(s, kFlueDustCarbon_206) * 0.01L);

  // m3/h: CO from the tuyere carbon (12 kg C give 22.4 m3 CO), N2 (28 kg/kmol), H2 (2 kg/kmol).
  s.ring_co_volume[k] = Checked(22.4L * s.tuyere_carbon / 12.0L * q);
  s.ring_n2_volume[k] = Checked(22.4L * s.n2_input / 28.0L * q);
  s.ring_h2_volume[k] = Checked(22.4L * s.h2_input / 2.0L * q);

  // m3 per 1000 m3 blast: CO from the metalloid reduction and from the solution loss at the point.
  const long double reduction_co =
      s.simnp_carbon * static_cast<long double>(s.point_hot_metal[k]) * 22.4L / 12.0L +
      22.4L * s.point_carbon[k] / 12.0L;
  // kcal/(h degC): 0.359, 0.336, 0.356 kcal/(m3 degC) are the specific heats of CO, H2, N2.
  s.ring_co_heat_cap[k] = Checked((reduction_co * q + s.ring_co_volume[k]) * 0.359L);
  s.ring_h2_heat_cap[k] = Checked(0.336L * s.ring_h2_volume[k]);
  s.ring_n2_heat_cap[k] = Checked(0.356L * s.ring_n2_volume[k]);

  s.ring_water[k] = Checked(s.point_water[k] * q);  // kg/h
  // kcal/h: the probe gas (vol % times kcal/m3) and its water vapour (kg/h times kcal/kg).
  const long double gas_heat_per_m3 = static_cast<long double>(s.probe_co[k]) * s.h_co[k] +
                                      static_cast<long double>(s.probe_co2[k]) * s.h_co2[k] +
                                      static_cast<long double>(s.probe_h2[k]) * s.h_h2[k] +
                                      static_cast<long double>(s.probe_n2[k]) * s.h_n2[k];
  s.ring_probe_gas_heat[k] = Checked(s.point_gas_volume[k] * q * gas_heat_per_m3 * 0.01L +
                                     static_cast<long double>(s.ring_water[k]) * s.h_h2o[k]);
}

// The burden temperature at the probe level, on a straight line that gives t0 when the
// probe gas equals the stock-line gas P and 1000 degC when it equals 1020 degC.
void ComputeProbeBurdenTemp(CalcState& s, std::size_t k) {
  const long double t0 = s.reference_temp;
  const long double p = s.point_fit_temp[k];
  const double tp = s.probe_temp[k];
  s.probe_burden_temp[k] = Checked((1000.0L - t0) * (tp - p) / (1020.0L - p) + t0);
  if (s.probe_burden_temp[k] < s.reference_temp) {
    s.probe_burden_temp[k] = Checked(tp - 15.0L);
  }
}

// Depth and gas temperature of the reserve zone, then its offset and cap.
void ComputeReserveZone(CalcState& s, std::size_t k, const UpperZoneRing& ring) {
  const double a = s.alfa_coefficient[k];
  const double w = s.ring_burden_heat_cap[k];
  const double k1 = s.k1_coefficient[k];
  const double theta = Checked(UpperZoneTheta(ring, a, s.reserve_zone_temp));
  StoreProtected(s.reserve_zone_level[k], UpperZoneDepth(ring, theta, a, k1, w));
  s.reserve_zone_gas_temp[k] = Checked(UpperZoneGasTemp(ring, a, k1, w, s.reserve_zone_level[k]));
  s.reserve_zone_level[k] =
      Checked(static_cast<long double>(s.reserve_zone_level[k]) + s.reserve_level_offset[k]);
  if (s.reserve_zone_level[k] > kReserveLevelMax) {
    s.reserve_zone_level[k] = kReserveZoneLevelCap;
  }
}

// Everything the two searches of ring k start from.
void PrepareRing(CalcState& s, std::size_t k) {
  ComputeRingGas(s, k);
  s.alfa_coefficient[k] = kAlfaStart;
  s.reference_temp = kStockBurdenTemp;
  ComputeProbeBurdenTemp(s, k);
}

UpperZoneRing RingOf(const CalcState& s, std::size_t k) {
  return UpperZoneRing{s.point_fit_temp[k], s.reference_temp, s.ring_area[k]};
}

// The search for alfa, with the burden at the probe level at probe_burden_temp.
void SearchAlfa(CalcState& s, std::size_t k) {
  SearchUpperZone(RingOf(s, k), s.ring_probe_gas_heat[k], s.probe_burden_temp[k], s.probe_temp[k],
                  s.alfa_coefficient[k], s.trial_k[k], s.alfa_search_passes[k],
                  UpperZoneSearch::kAlfa, static_cast<int>(k));
}

// The search for K1, with the burden at the probe level 20 degC below the probe gas.
void SearchK1(CalcState& s, std::size_t k) {
  s.alfa_k1[k] = kAlfaStart;
  const double target = Checked(s.probe_temp[k] - 20.0L);
  SearchUpperZone(RingOf(s, k), s.ring_probe_gas_heat[k], target, s.probe_temp[k], s.alfa_k1[k],
                  s.k1_coefficient[k], s.k1_search_passes[k], UpperZoneSearch::kK1,
                  static_cast<int>(k));
}

// The water equivalents of the ring and its reserve zone.
void FinishRing(CalcState& s, std::size_t k) {
  s.ring_gas_heat_cap[k] = Checked(static_cast<long double>(s.ring_co_heat_cap[k]) +
                                   s.ring_h2_heat_cap[k] + s.ring_n2_heat_cap[k]);
  s.ring_burden_heat_cap[k] =
      Checked(static_cast<long double>(s.ring_gas_heat_cap[k]) * s.alfa_coefficient[k]);
  // m: the reserve zone lies deeper in a ring whose burden descends faster than the mean.
  s.reserve_level_offset[k] =
      Checked(Line(s, kReserveLevelScale_274) * s.ring_descent_rate[k] / s.layer_descent);
  ComputeReserveZone(s, k, RingOf(s, k));
}

void StartStage(CalcState& s) {
  s.reference_temp = kStockBurdenTemp;
  s.reserve_zone_temp = kReserveZoneTemp;
}

// After the eighth ring: the gas at the bottom of every ring is at the flame temperature.
void EndStage(CalcState& s) {
  for (std::size_t k = 1; k <= kRings; ++k) s.ring_bottom_gas_temp[k] = s.flame_temp;
}

// The stage ring after ring, each ring completely.
void RunInOrder(CalcState& s) {
  StartStage(s);
  for (std::size_t k = 1; k <= kRings; ++k) {
    const CalculationStep step("the upper zone of ring", k);
    PrepareRing(s, k);
    SearchAlfa(s, k);
    SearchK1(s, k);
    FinishRing(s, k);
  }
  EndStage(s);
}

// The same with the sixteen searches at once. A ring's searches read only what its own
// preparation wrote, and that reads nothing that another ring writes, so the order of the work does
// not change a value. Throws when anything failed; the stage is then run again in order.
void RunSpread(CalcState& s) {
  StartStage(s);
  for (std::size_t k = 1; k <= kRings; ++k) PrepareRing(s, k);
  constexpr unsigned kSearches = 2 * kRings;
  std::atomic<unsigned> next{0};
  std::atomic<bool> failed{false};
  RunWorkers([&](unsigned) {
    for (unsigned j = next.fetch_add(1); j < kSearches && !failed; j = next.fetch_add(1)) {
      const std::size_t k = j / 2 + 1;
      try {
        if (j % 2 == 0) {
          SearchAlfa(s, k);
        } else {
          SearchK1(s, k);
        }
      } catch (...) {
        ClearFloatingPointFlags();
        failed = true;
      }
    }
  });
  if (failed) throw std::runtime_error("an upper-zone search failed");
  for (std::size_t k = 1; k <= kRings; ++k) FinishRing(s, k);
  EndStage(s);
}

}  // namespace

void RunIsothermStage() {
  CalcState& s = state();
  if (!RingParallelism()) {
    RunInOrder(s);
    return;
  }
  const CalcState before = s;
  try {
    RunSpread(s);
  } catch (...) {
    // Something failed: in order from the start, the failure comes where the stage meets it,
    // with what was stored before it.
    s = before;
    ClearFloatingPointFlags();
    RunInOrder(s);
  }
}

}  // namespace cz
