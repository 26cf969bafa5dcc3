#include "data/bulk_density.h"

namespace cz {

long double OreDensity(const CalcState& s, std::size_t n) {
  const bool rich = StoredLine(s, kOreMassLines[n] + kBlockFe) > kRichOreFe;
  if (n == 0) return kSinterDensity;
  if (n == 1) return rich ? kRichOreDensity : kSinterDensity;
  if (n <= 5) return rich ? kRichOreDensity : kSupplementDensity;
  return kFluxDensity;
}

}  // namespace cz
