#pragma once
// The K2 and start gas temperature of each march of one ring's calibration, produced only as
// far as they are asked for: a calibration reads a few dozen of its up to 20001 marches.
//
// March i has the estimate raised by 1, i times, by repeated addition (each sum rounded to the
// stored double), and the reserve-zone gas temperature raised by 1 degC at the start of every
// march whose K2 is above 10000. A march's values depend on every addition before it, so they
// are produced in order and kept.

#include <cstdint>
#include <vector>

namespace cz {

class CalibrationSequence {
 public:
  // `last`: the restart limit (the last march allowed); `k2`: the estimate, kcal/(h m3 degC);
  // `reserve_zone_gas_temp`: degC.
  CalibrationSequence(std::int32_t last, double k2, double reserve_zone_gas_temp);
  // No march allowed; to be assigned a ring's sequence.
  CalibrationSequence() : CalibrationSequence(-1, 0.0, 0.0) {}

  std::int32_t Last() const { return last_; }
  // The first march with K2 above 10000 (Last() + 1 when none).
  std::int32_t FirstRaised() const { return first_raised_; }

  // K2 (kcal/(h m3 degC)) and start gas temperature (degC) of march i, 0 <= i <= Last().
  double K2(std::int32_t i);
  double StartGasTemp(std::int32_t i);

  // Produces every march up to Last(), so that several threads may read the values at once.
  void ProduceAll() { ProduceUpTo(last_); }

 private:
  void ProduceUpTo(std::int32_t i);

  std::int32_t last_;
  std::int32_t first_raised_;
  std::vector<double> k2_;
  std::vector<double> start_gas_temp_;
  double next_k2_;          // K2 of the next march to produce
  double next_start_base_;  // degC: the last march's start gas temperature (at first the
                            // reserve zone's), which the next march raises when its K2 is
                            // above 10000
};

}  // namespace cz
