#include "balance/balance_stage.h"

namespace cz {

void RunBalanceStage() {
  PrepareInputs();
  ComputeChargeBalance();
  ComputeGasBalance();
  ComputeTuyereHeat();
  IterateBalances();  // the point balances and the ring distribution, repeated to the match
  FitRadialTemperatures();
}

}  // namespace cz
