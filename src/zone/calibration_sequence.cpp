#include "zone/calibration_sequence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "zone/k2_calibration.h"

namespace cz {
namespace {

// How many of the marches' additions from k2 (k2 = k2 + 1, rounded to the stored double) can be
// made at once, as k2 + n, with the same result and without passing a march whose K2 is above
// 10000. From 1 up to 10000 every sum below the next power of two is exact (1 is a whole
// number of k2's last places there, and the sum keeps k2's exponent), so the additions up to
// that power of two, or up to the first sum above 10000 when that comes first, are the sum
// k2 + n. Elsewhere (below 1, where a sum can round, and for a K2 that is not a number) 1: one
// addition as the marches make it.
std::int32_t AdditionsAtOnce(double k2) {
  if (!(k2 >= 1.0 && k2 <= kStartRaiseK2)) return 1;
  const double binade_end = std::ldexp(1.0, std::ilogb(k2) + 1);
  // The sums k2 + 1 .. k2 + n below binade_end; binade_end - k2 is exact (at most k2).
  auto exact = static_cast<std::int32_t>(std::ceil(binade_end - k2)) - 1;
  if (binade_end > kStartRaiseK2) {
    // k2 from 8192 on: 10000 - k2 is exact; the first sum above 10000 ends the additions.
    exact = std::min(exact, static_cast<std::int32_t>(std::floor(kStartRaiseK2 - k2)) + 1);
  }
  return std::max(exact, 1);
}

// The first march whose K2 is above 10000, from the same additions as the marches' own.
std::int32_t FirstRaisedMarch(std::int32_t last, double k2) {
  std::int32_t i = 0;
  while (i <= last) {
    if (k2 > kStartRaiseK2) return i;
    const std::int32_t n = std::min(AdditionsAtOnce(k2), last + 1 - i);
    k2 = n == 1 ? static_cast<double>(k2 + 1.0L) : static_cast<double>(k2 + n);
    i += n;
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

// Where the additions can be made at once, the marches' K2 are the sums next_k2_ + j, none above
// 10000, so their start gas temperature is the last one, not raised.
void CalibrationSequence::ProduceUpTo(std::int32_t i) {
  while (static_cast<std::int32_t>(k2_.size()) <= i) {
    const std::int32_t n =
        std::min(AdditionsAtOnce(next_k2_), i + 1 - static_cast<std::int32_t>(k2_.size()));
    if (n == 1) {
      if (next_k2_ > kStartRaiseK2) {
        next_start_base_ = static_cast<double>(next_start_base_ + 1.0L);
      }
      k2_.push_back(next_k2_);
      start_gas_temp_.push_back(next_start_base_);
      next_k2_ = static_cast<double>(next_k2_ + 1.0L);
      continue;
    }
    for (std::int32_t j = 0; j < n; ++j) k2_.push_back(next_k2_ + j);
    start_gas_temp_.insert(start_gas_temp_.end(), static_cast<std::size_t>(n), next_start_base_);
    next_k2_ = next_k2_ + n;
  }
}

}  // namespace cz
