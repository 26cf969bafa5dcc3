// The balance at each probe point. The gas measured at a probe point is taken as the top gas
// of a furnace of its own, fed with the same blast and fuel per 1000 m3 of hot blast as the
// whole furnace; its nitrogen, hydrogen, carbon and oxygen balances give the gas volume, the
// hot metal, the carbon gasified outside the tuyeres and the water formed at the point.
#include "balance/point_balance.h"

#include <cmath>
#include <cstddef>

#include "balance/balance_stage.h"
#include "balance/numerics.h"
#include "data/calc_state.h"
#include "data/data_lines.h"
#include "data/state_fields_kept.h"
#include "platform/calculation_step.h"
#include "platform/floating_point.h"
#include "platform/user_interface.h"

namespace cz {
namespace {

constexpr std::size_t kProbePoints = 8;
constexpr std::size_t kTopGas = 9;  // element of the probe arrays that holds the top gas

// degC: all CO + CO2 of the top gas as CO at this temperature stands for complete direct
// reduction in the reduction index.
constexpr long double kFullReductionTemp = 1020.0L;

// 22.4 m3/kmol x 100 %: a volume per cent times the molar mass over this is kg of the component
// per m3 of gas.
constexpr long double kPercentVolume = 2240.0L;

// The reduction index clamped to 0..1; a negative or not-a-number value counts as none.
double ClampReductionIndex(double index) {
  if (std::isnan(index) || index < 0.0) return 0.0;
  if (index > 1.0) return 1.0;
  return index;
}

// Rows r1 (nitrogen), r2 (hydrogen), r3 (carbon) and r4 (oxygen) of point p in lin_system:
// columns x1 (gas volume, m3), x2 (hot metal, kg), x3 (carbon gasified outside the tuyeres,
// kg), x4 (water formed, kg), then the input per 1000 m3 of blast.
template <class Store>
void FillPointBalanceAs(CalcState& s, std::size_t p) {
  auto& a = s.lin_system;
  const long double k = s.direct_reduction_factor;
  const long double i = s.reduction_index[p];
  const long double coke_n = StoredLine(s, kCokeNitrogen_164);  // %
  const long double coke_h = StoredLine(s, kCokeHydrogen_166);  // %
  // kg of carbon per kg of hot metal that the coke supplies to the metal and to Si, Mn, P.
  const long double metal_carbon = static_cast<long double>(s.hm_carbon) + s.simnp_carbon;

  // Nitrogen: N2 of the gas against the blast's nitrogen and the coke's, which comes with the
  // coke carbon.
  a[1][1] = Store::Store(s.probe_n2[p] * 28.0L / kPercentVolume);
  a[1][2] = Store::Store(-metal_carbon * coke_n / s.coke_c);
  a[1][3] = Store::Store(-coke_n / s.coke_c);
  a[1][4] = 0.0;
  a[1][5] = s.n2_input;

  // Hydrogen: H2 of the gas and 1/9 of the water formed against the blast's and the coke's.
  a[2][1] = Store::Store(2.0L * s.probe_h2[p] / kPercentVolume);
  a[2][2] = Store::Store(-metal_carbon * coke_h / s.coke_c);
  a[2][3] = Store::Store(-coke_h / s.coke_c);
  a[2][4] = Store::Store(1.0L / 9.0L);
  a[2][5] = s.h2_input;

  // Carbon: CO and CO2 of the gas less the carbon of the Si, Mn, P reduction that is not done
  // directly, and the carbon gasified outside the tuyeres, against the tuyere carbon.
  a[3][1] = Store::Store((static_cast<long double>(s.probe_co[p]) + s.probe_co2[p]) * 12.0L /
                         kPercentVolume);
  a[3][2] = Store::Store(-s.simnp_carbon * (1.0L - i * k * 12.0L / 16.0L));
  a[3][3] = -1.0;
  a[3][4] = 0.0;
  a[3][5] = s.tuyere_carbon;

  // Oxygen: O of CO2 and CO and 8/9 of the water formed, less the oxygen removed from the
  // burden indirectly, against the oxygen brought in.
  a[4][1] = Store::Store((2.0L * s.probe_co2[p] + s.probe_co[p]) * 16.0L / kPercentVolume);
  a[4][2] = Store::Store(
      -(static_cast<long double>(s.simnp_oxygen) + s.iron_oxide_oxygen_per_kg[p]) * (1.0L - i * k));
  a[4][3] = 0.0;
  a[4][4] = Store::Store(8.0L / 9.0L);
  a[4][5] = s.oxygen_input;
}

}  // namespace

// The rows computed plainly and the flags tested once; when a statement failed (or a failure
// was flagged before), the system is put back and the rows are filled again statement by
// statement, so that the failing statement fails with the values stored before it.
void FillPointBalance(std::size_t p) {
  CalcState& s = state();
  const StateFieldsKept<&CalcState::lin_system> before(s);
  FillPointBalanceAs<PlainStore>(s, p);
  if (FailureFlagged(s.lin_system[4][4])) {
    ClearFloatingPointFlags();
    before.Restore(s);
    ForgetValue(s);
    FillPointBalanceAs<CheckedStore>(s, p);
  }
}

// Once per run: the reduction factor's start, the iron-oxide oxygen per kg of hot metal and
// the share of direct reduction seen at each point, from its CO x temperature between the top
// gas's and that of complete direct reduction.
void PreparePointBalances() {
  CalcState& s = state();
  s.direct_reduction_factor = 1.0;
  for (std::size_t p = 1; p <= kProbePoints; ++p) {
    s.iron_oxide_oxygen_per_kg[p] =
        Checked((static_cast<long double>(s.feo_oxygen) + s.fe2o3_oxygen - s.slag_feo_oxygen) /
                s.hot_metal_per_charge);
  }
  const long double co9 = s.probe_co[kTopGas];     // vol %
  const long double co2_9 = s.probe_co2[kTopGas];  // vol %
  const long double t9 = s.probe_temp[kTopGas];    // degC
  for (std::size_t p = 1; p <= kProbePoints; ++p) {
    const long double seen = s.probe_co[p] * static_cast<long double>(s.probe_temp[p]) - co9 * t9;
    const long double full = (co9 + co2_9) * kFullReductionTemp - co9 * t9;
    s.reduction_index[p] = ClampReductionIndex(Checked(seen / full));
  }
}

// The four balances of every point with the current reduction factor, points 1 to 8 in turn.
// Negative (or not-a-number) hot metal at a point means that the probe data cannot be right:
// the user is told and the program ends with exit code 1; the points before it stay solved.
void SolvePointBalances() {
  CalcState& s = state();
  for (std::size_t p = 1; p <= kProbePoints; ++p) {
    const CalculationStep step("the balance of probe point", p);
    FillPointBalance(p);
    s.lin_n = 4;
    SolveLinearSystem();
    s.point_gas_volume[p] = s.lin_solution[1];
    s.point_hot_metal[p] = s.lin_solution[2];
    s.point_carbon[p] = s.lin_solution[3];
    s.point_water[p] = s.lin_solution[4];
    if (std::isnan(s.point_hot_metal[p]) || s.point_hot_metal[p] < 0.0) {
      EndProgramWithWarning(kImpossibleProbeDataText, 1, static_cast<int>(p));
    }
  }
}

}  // namespace cz
