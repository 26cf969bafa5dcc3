#pragma once
// Coke windows: the coke layers that cross the cohesive zone, their number, thicknesses,
// positions on the softening boundary and areas.

namespace cz {

void ComputeCokeWindows();
double CokeThicknessAtDepth(double depth_m);
double LayerPairAtDepth(double depth_m);

// Warning when the zone is too flat for coke windows.
inline constexpr const char* kFlatZoneText =
    "Strefa jest zbyt płaska, co utrudnia identyfikację okien koksowych i przepływu gazów przez "
    "szyb. Przepływ gazów przez szyb może być nieustabilizowany i przypadkowy.";

}  // namespace cz
