/*
 * Wraps the charging library's verdict on a run as a QString, and answers a null run with a
 * request for one.
 */
#include "app/charging/charging_expected_direction.h"

#include "charging/expected_direction.h"

namespace cz {

QString ExpectedDirectionText(const CalcState* run) {
  if (run == nullptr) {
    return QStringLiteral(
        "Expected direction of change: run the probe data file; the direction is taken from "
        "the diagnosis of the run.");
  }
  return QString::fromStdString(charging::DirectionText(charging::ExpectedDirectionOfRun(*run)));
}

}  // namespace cz
