#pragma once
// Calculation stage 1: from the data-file values to the charge, gas and heat balances, the
// balance at each probe point, the distribution over the rings, the iteration that matches
// the calculated charge to the weighed one, and the radial temperature fit.

namespace cz {

// The whole stage, its phases in order. May end the program on impossible probe data.
void RunBalanceStage();

// The phases, each on the calculation state.
void PrepareInputs();          // forced inputs, probe arrays, Fe2O3, softening temperatures
void ComputeChargeBalance();   // mass balance of one charge
void ComputeGasBalance();      // blast, injectants and top-gas balance
void ComputeTuyereHeat();      // tuyere gas, heat terms, flame temperatures
void PreparePointBalances();   // reduction factor and index (once per run)
void SolvePointBalances();     // the four balances of every probe point
void DistributeOverRings();    // burden and blast over the eight rings
void IterateBalances();        // the burden and carbon tests, with its solves and distributions
void FitRadialTemperatures();  // the radial temperature fit

// Warning text of impossible probe data (then the program ends with exit code 1).
inline constexpr const char* kImpossibleProbeDataText =
    "Dane z sondy są błędne, program zakończy pracę";

}  // namespace cz
