#include "app/charging_expected_direction.h"

namespace cz {

QString ExpectedDirectionText(const CalcState* run) {
  if (run == nullptr) {
    return QStringLiteral(
        "Expected direction of change: run the probe data file for the "
        "diagnosis of the gas flow.");
  }
  return QStringLiteral(
      "Expected direction of change: no diagnosis verdict is available in "
      "this version; judge it from the CO utilisation beside the ore/coke "
      "ratio.");
}

}  // namespace cz
