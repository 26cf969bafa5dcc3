#pragma once
// The steps of calculation stage 3 around ComputeLowerZoneHeat and MarchIsotherms, each on the
// calculation state of the calling thread, for the stage and for tests that set up one step.

namespace cz {

// Gas masses, the gas at the bottom gas temperature, the reserve-zone gas heat and the
// solution-loss heat of every ring.
void PrepareLowerZone();

// The first estimate of K2 of every ring.
void EstimateK2();

}  // namespace cz
