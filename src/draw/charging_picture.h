#pragma once
// The throat section of a charging simulation, mirrored about the furnace axis: the coke and
// ore layers of the last charge, the chute and the burden's paths (coke on the left half, ore
// on the right; a path that strikes the wall in red), the stockline and the stock rod; and a
// measured burden-surface profile as crosses on both halves, when one is given.

#include <QImage>
#include <QSize>

#include <vector>

#include "charging/charging_simulation.h"
#include "charging/profile_calibration.h"
#include "charging/programme.h"

namespace cz {

QImage DrawChargingSection(const charging::Programme& programme,
                           const charging::ChargingResult& result, QSize size,
                           const std::vector<charging::ProfilePoint>& measured = {});

}  // namespace cz
