// Calculation stage 1: the phases in their order. Each reads what the ones before it wrote.
#include "balance/balance_stage.h"

#include "platform/calculation_step.h"

namespace cz {

void RunBalanceStage() {
  {
    const CalculationStep step("the input preparation");
    PrepareInputs();  // forced inputs, probe arrays, Fe2O3, softening temperatures
  }
  {
    const CalculationStep step("the mass balance of the charge");
    ComputeChargeBalance();  // mass balance of one charge
  }
  {
    const CalculationStep step("the blast and top-gas balance");
    ComputeGasBalance();  // blast, injectants and top-gas balance
  }
  {
    const CalculationStep step("the tuyere heat terms");
    ComputeTuyereHeat();  // tuyere gas, heat terms, flame temperatures
  }
  // The point balances (which may end the program on impossible probe data) and the ring
  // distribution, repeated until the calculated charge matches the weighed one.
  IterateBalances();
  {
    const CalculationStep step("the radial temperature fit");
    FitRadialTemperatures();  // needs the ring blasts of the last distribution
  }
}

}  // namespace cz
