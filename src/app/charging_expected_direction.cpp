#include "app/charging_expected_direction.h"

#include "charging/expected_direction.h"

namespace cz {

QString ExpectedDirectionText(const CalcState* run) {
  if (run == nullptr) {
    return QStringLiteral(
        "Expected direction of change: run the probe data file; the direction is read from "
        "the probes' gas profile.");
  }
  return QString::fromStdString(
      charging::DirectionText(charging::ExpectedDirectionFromProbes(*run)));
}

}  // namespace cz
