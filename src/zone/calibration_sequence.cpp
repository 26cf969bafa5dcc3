#include "zone/calibration_sequence.h"

#include <cstddef>

#include "zone/k2_calibration.h"

namespace cz {
namespace {

// The first march whose K2 is above 10000, from the same additions as the marches' own.
std::int32_t FirstRaisedMarch(std::int32_t last, double k2) {
  for (std::int32_t i = 0; i <= last; ++i) {
    if (k2 > kStartRaiseK2) return i;
    k2 = static_cast<double>(k2 + 1.0L);
  }
  return last + 1;
}

}  // namespace

CalibrationSequence::CalibrationSequence(std::int32_t last, double k2, double reserve_zone_gas_temp)
    : last_(last),
      first_raised_(FirstRaisedMarch(last, k2)),
      next_k2_(k2),
      next_start_base_(reserve_zone_gas_temp) {}

double CalibrationSequence::K2(std::int32_t i) {
  ProduceUpTo(i);
  return k2_[static_cast<std::size_t>(i)];
}

double CalibrationSequence::StartGasTemp(std::int32_t i) {
  ProduceUpTo(i);
  return start_gas_temp_[static_cast<std::size_t>(i)];
}

void CalibrationSequence::ProduceUpTo(std::int32_t i) {
  while (static_cast<std::int32_t>(k2_.size()) <= i) {
    if (next_k2_ > kStartRaiseK2) next_start_base_ = static_cast<double>(next_start_base_ + 1.0L);
    k2_.push_back(next_k2_);
    start_gas_temp_.push_back(next_start_base_);
    next_k2_ = static_cast<double>(next_k2_ + 1.0L);
  }
}

}  // namespace cz
