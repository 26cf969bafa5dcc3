// Calculation stage 1: the phases in their order. Each reads what the ones before it wrote.
#include "balance/balance_stage.h"

namespace cz {

void RunBalanceStage() {
  PrepareInputs();         // forced inputs, probe arrays, Fe2O3, softening temperatures
  ComputeChargeBalance();  // mass balance of one charge
  ComputeGasBalance();     // blast, injectants and top-gas balance
  ComputeTuyereHeat();     // tuyere gas, heat terms, flame temperatures
  // The point balances (which may end the program on impossible probe data) and the ring
  // distribution, repeated until the calculated charge matches the weighed one.
  IterateBalances();
  FitRadialTemperatures();  // needs the ring blasts of the last distribution
}

}  // namespace cz
