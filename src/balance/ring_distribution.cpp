// The burden and the hot blast over the eight rings of the throat. From the point balances it
// works out the coke, coke nuts and ore materials each probe point needs per 1000 m3 of blast,
// shares the measured blast among the rings by the carbon each ring's point needs per unit of
// iron, and turns both into the kilograms of each material one charge brings to each ring.
// Summed over the rings these are the calculated charge that the balance iteration compares
// with the weighed one.
#include <array>
#include <cstddef>

#include "balance/balance_stage.h"
#include "data/bulk_density.h"
#include "data/calc_state.h"
#include "data/data_lines.h"
#include "data/state_fields_kept.h"
#include "platform/calculation_step.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

constexpr std::size_t kRings = 8;

using PerRing = Array1<double, kRings>;

// A charge material: its lines, its bulk density (kg/m3) and where its results go.
struct Material {
  int mass_line;              // kg/charge, weighed
  int fe_line;                // % Fe
  int moisture_line;          // % moisture
  PerRing CalcState::*point;  // kg per 1000 m3 of blast needed at each point
  PerRing CalcState::*ring;   // kg/charge that goes to each ring
  double CalcState::*calc;    // kg/charge, calculated
};

// A material of the data file's blocks, by the block's first line (its weighed mass).
constexpr Material Block(int first, PerRing CalcState::*point, PerRing CalcState::*ring,
                         double CalcState::*calc) {
  return {first, first + kBlockFe, first + kBlockMoisture, point, ring, calc};
}

// The eight ore materials (sinters, supplements, fluxes), in the order of the per-point arrays.
constexpr std::array<Material, 8> kOres = {{
    Block(kSinter1Mass_1, &CalcState::point_sinter1, &CalcState::ring_sinter1,
          &CalcState::calc_sinter1),
    Block(kSinter2Mass_16, &CalcState::point_sinter2, &CalcState::ring_sinter2,
          &CalcState::calc_sinter2),
    Block(kSupplement1Mass_31, &CalcState::point_supp1, &CalcState::ring_supp1,
          &CalcState::calc_supp1),
    Block(kSupplement2Mass_47, &CalcState::point_supp2, &CalcState::ring_supp2,
          &CalcState::calc_supp2),
    Block(kSupplement3Mass_63, &CalcState::point_supp3, &CalcState::ring_supp3,
          &CalcState::calc_supp3),
    Block(kSupplement4Mass_79, &CalcState::point_supp4, &CalcState::ring_supp4,
          &CalcState::calc_supp4),
    Block(kFlux1Mass_95, &CalcState::point_flux1, &CalcState::ring_flux1, &CalcState::calc_flux1),
    Block(kFlux2Mass_111, &CalcState::point_flux2, &CalcState::ring_flux2, &CalcState::calc_flux2),
}};

// Coke and the two coke nuts, in the order of the per-point arrays.
constexpr std::array<Material, 3> kFuels = {{
    // The coke's iron is in its ash and has no line of its own (0).
    {kCokeMass_159, 0, kCokeMoisture_161, &CalcState::point_coke, &CalcState::ring_coke,
     &CalcState::calc_coke},
    Block(kCokeNut1Mass_127, &CalcState::point_nut1, &CalcState::ring_nut1, &CalcState::calc_nut1),
    Block(kCokeNut2Mass_143, &CalcState::point_nut2, &CalcState::ring_nut2, &CalcState::calc_nut2),
}};

// The materials whose Fe and FeO lines (+1 and +2 in the block) are checked: a content of 0 is
// taken as 1 %, so that the dry-mass terms below never divide by a zero iron content.
constexpr std::array<int, 10> kIronBlocks = {
    kFlux1Mass_95,       kFlux2Mass_111,      kSinter1Mass_1,      kSinter2Mass_16,
    kSupplement1Mass_31, kSupplement2Mass_47, kSupplement3Mass_63, kSupplement4Mass_79,
    kCokeNut1Mass_127,   kCokeNut2Mass_143};

void ReplaceZeroIronContents(CalcState& s) {
  for (const int first : kIronBlocks) {
    for (const int k : {first + kBlockFe, first + kBlockFeO}) {
      if (StoredLine(s, k) == 0.0) {
        StoredLine(s, k) = 1.0;
      }
    }
  }
}

// M: kg/charge of all eleven materials.
long double ChargeMass(const CalcState& s) {
  long double mass = 0.0L;
  for (const int k : {kSinter1Mass_1, kSinter2Mass_16, kSupplement1Mass_31, kSupplement2Mass_47,
                      kSupplement3Mass_63, kSupplement4Mass_79, kFlux1Mass_95, kFlux2Mass_111,
                      kCokeMass_159, kCokeNut1Mass_127, kCokeNut2Mass_143})
    mass += StoredLine(s, k);
  return mass;
}

// Coke and coke nuts needed at point p (kg per 1000 m3 of blast). The nuts go where carbon is
// gasified outside the tuyeres; the coke brings the rest of the carbon: that of the hot metal
// and of the Si, Mn, P reduction, the tuyere carbon not brought by injectants, the carbon
// gasified outside the tuyeres, and the carbon that leaves with the flue dust.
template <class Store>
void ComputePointFuels(CalcState& s, std::size_t p) {
  const long double h = s.hot_metal_per_charge;  // kg/charge
  const long double x2 = s.point_hot_metal[p];   // kg per 1000 m3
  const long double x3 = s.point_carbon[p];      // kg per 1000 m3
  // Carbon gasified outside the tuyeres in the whole furnace, kg per charge; the nuts follow
  // the point's share of it.
  const long double furnace_reduction_carbon = s.reduction_carbon * h * 0.001L;
  const long double dry_nut1 = (100.0L - StoredLine(s, kCokeNut1Moisture_135)) *
                               StoredLine(s, kCokeNut1Mass_127) / 100.0L;  // kg/charge
  const long double dry_nut2 = (100.0L - StoredLine(s, kCokeNut2Moisture_151)) *
                               StoredLine(s, kCokeNut2Mass_143) / 100.0L;  // kg/charge
  s.point_nut1[p] = Store::Store(dry_nut1 * x3 / furnace_reduction_carbon);
  s.point_nut2[p] = Store::Store(dry_nut2 * x3 / furnace_reduction_carbon);
  const long double carbon_needed =  // kg C per 1000 m3
      (static_cast<long double>(s.hm_carbon) + s.simnp_carbon) * x2 + s.tuyere_coke_carbon + x3;
  // Coke for the carbon of the flue dust, kg per 1000 m3.
  const long double dust_coke =
      StoredLine(s, kFlueDustMass_198) / h * StoredLine(s, kFlueDustCarbon_206) * x2 / s.coke_c;
  s.point_coke[p] = Store::Store(carbon_needed / (s.coke_c / 100.0L) + dust_coke - s.point_nut1[p] -
                                 s.point_nut2[p]);
}

// Ore materials needed at point p (kg per 1000 m3 of blast): the material's dry mass per kg of
// hot metal times the point's hot metal, plus its share (by mass in the charge) of the flue
// dust less the dust's carbon.
template <class Store>
void ComputePointOres(CalcState& s, std::size_t p, long double charge_mass) {
  const long double h = s.hot_metal_per_charge;  // kg/charge
  const long double x2 = s.point_hot_metal[p];   // kg per 1000 m3
  const long double dust_ore = StoredLine(s, kFlueDustMass_198) / h *
                               (1.0L - StoredLine(s, kFlueDustCarbon_206) / s.coke_c);  // kg/kg
  for (const Material& m : kOres) {
    const long double mass = StoredLine(s, m.mass_line);
    const long double fe = StoredLine(s, m.fe_line);
    const long double water = StoredLine(s, m.moisture_line);
    const long double burden = mass * fe * (100.0L - water) / 10000.0L / h * x2 / (fe / 100.0L);
    (s.*m.point)[p] = Store::Store(burden + dust_ore * mass * x2 / charge_mass);
  }
}

// Bulk volume of one charge (m3) and the mean descent rate of the burden (m/h).
template <class Store>
void ComputeLayerDescent(CalcState& s) {
  long double volume = 0.0L;
  for (std::size_t n = 0; n < kOres.size(); ++n) {
    volume += StoredLine(s, kOres[n].mass_line) / OreDensity(s, n);
  }
  volume += StoredLine(s, kCokeMass_159) / kCokeDensity;
  volume += StoredLine(s, kCokeNut1Mass_127) / kCokeNutDensity;
  volume += StoredLine(s, kCokeNut2Mass_143) / kCokeNutDensity;
  s.charge_bulk_volume = Store::Store(volume);
  s.layer_descent =
      Store::Store(s.charge_bulk_volume * StoredLine(s, kChargesPerHour_197) / s.throat_area);
}

// Carbon of the coke and iron of the ores needed at point p, kg per 1000 m3.
template <class Store>
void ComputePointCarbonAndIron(CalcState& s, std::size_t p) {
  s.point_coke_carbon[p] = Store::Store(s.point_coke[p] * (s.coke_c / 100.0L));
  long double fe = 0.0L;
  for (const Material& m : kOres) {
    fe += (s.*m.point)[p] * StoredLine(s, m.fe_line) * (100.0L - StoredLine(s, m.moisture_line)) /
          10000.0L;
  }
  s.point_fe[p] = Store::Store(fe);
}

// The measured hot blast (m3/h) shared by ring area times the carbon per unit of iron that the
// ring's point needs, and the descent rate of the burden in each ring (m/h).
template <class Store>
void DistributeBlast(CalcState& s) {
  const long double blast = StoredLine(s, kHotBlastMeasured_178);  // m3/h
  PerRing weight{};
  long double weight_sum = 0.0L;
  for (std::size_t p = 1; p <= kRings; ++p) {
    weight[p] = Store::Store(s.ring_area[p] * static_cast<long double>(s.point_coke_carbon[p]) /
                             s.point_fe[p]);
    weight_sum += weight[p];
  }
  long double blast_sum = 0.0L;
  for (std::size_t p = 1; p <= kRings; ++p) {
    s.ring_blast[p] = Store::Store(blast * weight[p] / weight_sum);
    blast_sum += s.ring_blast[p];
  }
  for (std::size_t p = 1; p <= kRings; ++p) {
    const long double area_share = s.ring_area[p] / static_cast<long double>(s.throat_area);
    const long double blast_share = s.ring_blast[p] / blast;
    s.ring_descent_rate[p] = Store::Store(s.layer_descent * area_share / blast_share);
  }
  s.blast_calculated = Store::Store(blast_sum);
}

// Kilograms per charge of each material in each ring, the calculated charge, and the carbon
// gasified outside the tuyeres summed over the rings (kg/t).
template <class Store>
void ComputeRingCharges(CalcState& s) {
  for (const Material& m : kFuels) s.*m.calc = 0.0;
  for (const Material& m : kOres) s.*m.calc = 0.0;
  s.reduction_carbon_calc = 0.0;
  for (std::size_t p = 1; p <= kRings; ++p) {
    // Thousands of m3 of blast per charge through the ring.
    const long double f = s.ring_blast[p] * 0.001L / StoredLine(s, kChargesPerHour_197);
    auto distribute = [&](const Material& m) {
      (s.*m.ring)[p] = Store::Store((s.*m.point)[p] * f);
      s.*m.calc = Store::Store(s.*m.calc + static_cast<long double>((s.*m.ring)[p]));
    };
    for (const Material& m : kFuels) distribute(m);
    for (const Material& m : kOres) distribute(m);
    s.ring_reduction_carbon[p] =
        Store::Store(s.point_carbon[p] * f / (0.001L * s.hot_metal_per_charge));
    s.reduction_carbon_calc = Store::Store(s.reduction_carbon_calc +
                                           static_cast<long double>(s.ring_reduction_carbon[p]));
  }
}

// The distribution after the zero iron contents are replaced: every statement stored as Store
// stores it.
template <class Store>
void DistributeCharge(CalcState& s) {
  const long double charge_mass = ChargeMass(s);
  for (std::size_t p = 1; p <= kRings; ++p) {
    ComputePointFuels<Store>(s, p);
    ComputePointOres<Store>(s, p, charge_mass);
  }
  ComputeLayerDescent<Store>(s);
  for (std::size_t p = 1; p <= kRings; ++p) ComputePointCarbonAndIron<Store>(s, p);
  DistributeBlast<Store>(s);
  ComputeRingCharges<Store>(s);
}

// Every field the distribution writes after the zero iron contents, as it was before: what a
// distribution that failed part way has not yet overwritten.
using DistributionFields = StateFieldsKept<
    &CalcState::point_coke, &CalcState::point_nut1, &CalcState::point_nut2,
    &CalcState::point_sinter1, &CalcState::point_sinter2, &CalcState::point_supp1,
    &CalcState::point_supp2, &CalcState::point_supp3, &CalcState::point_supp4,
    &CalcState::point_flux1, &CalcState::point_flux2, &CalcState::charge_bulk_volume,
    &CalcState::layer_descent, &CalcState::point_coke_carbon, &CalcState::point_fe,
    &CalcState::ring_blast, &CalcState::ring_descent_rate, &CalcState::blast_calculated,
    &CalcState::ring_coke, &CalcState::ring_nut1, &CalcState::ring_nut2, &CalcState::ring_sinter1,
    &CalcState::ring_sinter2, &CalcState::ring_supp1, &CalcState::ring_supp2,
    &CalcState::ring_supp3, &CalcState::ring_supp4, &CalcState::ring_flux1, &CalcState::ring_flux2,
    &CalcState::calc_coke, &CalcState::calc_nut1, &CalcState::calc_nut2, &CalcState::calc_sinter1,
    &CalcState::calc_sinter2, &CalcState::calc_supp1, &CalcState::calc_supp2,
    &CalcState::calc_supp3, &CalcState::calc_supp4, &CalcState::calc_flux1, &CalcState::calc_flux2,
    &CalcState::ring_reduction_carbon, &CalcState::reduction_carbon_calc>;

}  // namespace

// Some 300 statements, run dozens of times by the balance iteration: computed plainly and the
// flags tested once at the end. When a statement has failed, the fields are put back as they
// were and the distribution is done again statement by statement, so that the failing
// statement fails with the values stored before it, as the error names it.
void DistributeOverRings() {
  const CalculationStep step("the ring distribution");
  CalcState& s = state();
  s.tuyere_coke_carbon = Checked(static_cast<long double>(s.tuyere_carbon) - s.injectant_carbon);
  ReplaceZeroIronContents(s);
  // No failure is flagged here: the checked statement above has just tested the flags.
  const DistributionFields before(s);
  DistributeCharge<PlainStore>(s);
  if (FailureFlagged(s.reduction_carbon_calc)) {
    ClearFloatingPointFlags();
    before.Restore(s);
    ForgetValue(s);  // every statement is computed again, and flags its failure again
    DistributeCharge<CheckedStore>(s);
  }
}

}  // namespace cz
