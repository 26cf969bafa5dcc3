#pragma once
// The charge components that the results text lists after the coke, each with its weighed mass
// (a data-file line), its calculated mass and the mass that goes to each ring, all in kg per
// charge. A component is listed only when some of it reaches the wall ring.

#include <array>

#include "data/calc_state.h"

namespace cz {

struct ChargeComponent {
  const char* weighed_text;
  int data_line;  // weighed mass, kg/charge
  const char* calculated_text;
  double CalcState::*calculated;
  const char* closing_text;  // after the calculated mass
  Array1<double, 8> CalcState::*ring;
};

inline constexpr std::array<ChargeComponent, 10> kFurtherChargeComponents{{
    {"Sinter 1 weighted ", 1, "Sinter 1 calculated ", &CalcState::calc_sinter1,
     "  (kg/chg):", &CalcState::ring_sinter1},
    {"Sinter 2 weighted ", 16, "Sinter 2 calculated ", &CalcState::calc_sinter2,
     "   (kg/chg):", &CalcState::ring_sinter2},
    {"Supplement 1 weighted ", 31, "Supplement 1 calculated ", &CalcState::calc_supp1,
     "   (kg/chg):", &CalcState::ring_supp1},
    {"Supplement 2 weighted ", 47, "Supplement 2 calculated ", &CalcState::calc_supp2,
     "   (kg/chg):", &CalcState::ring_supp2},
    {"Supplement 3 weighted ", 63, "Supplement 3 calculated ", &CalcState::calc_supp3,
     "   (kg/chg):", &CalcState::ring_supp3},
    {"Supplement 4 weighted ", 79, "Supplement 4 calculated ", &CalcState::calc_supp4,
     "   (kg/chg):", &CalcState::ring_supp4},
    {"Coke nut 1 weighted ", 127, "Coke nut 1 calculated ", &CalcState::calc_nut1,
     "   (kg/chg):", &CalcState::ring_nut1},
    {"Coke nut 2 weighted ", 143, "Coke nut 2 calculated ", &CalcState::calc_nut2,
     "   (kg/chg):", &CalcState::ring_nut2},
    {"Flux 1 weighted ", 95, "Flux 1 calculated ", &CalcState::calc_flux1,
     "   (kg/chg):", &CalcState::ring_flux1},
    {"Flux 2 weighted ", 111, "Flux 2 calculated ", &CalcState::calc_flux2,
     "   (kg/chg):", &CalcState::ring_flux2},
}};

}  // namespace cz
