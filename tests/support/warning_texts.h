#pragma once
// The Polish texts of the run's warnings that several test folders expect, written out as the
// user must read them (not built by the program's own functions).

#include <string>

namespace cz::testing {

// After stage 3 on every bundled sample of the burden-surface probe: rings 3 to 8 at the cap.
inline const std::string kCappedRings3To8 =
    "Poziom strefy rezerwowej na granicy 21.6 m (pierścienie: 3, 4, 5, 6, 7, 8); dolna część "
    "strefy kohezji tych pierścieni wynika z tej granicy, nie z pomiaru.";

// After stage 1 on the sample with the diluted gas sample at the axis (2023-12-03).
inline const std::string kAxisHotMetalLow =
    "Punkt sondy 1: produkcja surówki 0.26 razy średnia pieca; dane z sondy budzą wątpliwości, "
    "ale obliczenia są kontynuowane.";

}  // namespace cz::testing
