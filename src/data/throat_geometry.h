#pragma once
// The throat of the furnace section as it is drawn: its diameter and height, mm. The charging
// simulation takes its wall radius from the same figures, so that the trajectories and the
// burden surface fit the drawn throat.

namespace cz {

inline constexpr int kThroatDiameterMm = 7300;
inline constexpr int kThroatHeightMm = 2295;

}  // namespace cz
