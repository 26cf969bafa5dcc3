#pragma once
// The fast search of a ring's K2 calibration over its march index: which march ends the
// calibration, from probes of a few marches, or from which march the marches must be tried in
// order because the probes do not behave as the search assumes.
//
// Along the marches of a ring (march i has the i-th K2 and start gas temperature), a regular
// march that falls short of Tb comes before every march that ends the calibration, so the end
// lies between two neighbours: march i - 1 regular and short, march i bringing the gas to Tb.
// Marches 0, 1, 3, 7, ... are probed until one is not regular and short, then the bracket is
// bisected: a regular short march moves its lower end, every other probe (reaching Tb, failing,
// irregular) its upper end.
//
// Where that order may not hold, the marches are to be tried in order instead: from march 0
// when march 0 is irregular, or when a regular short march ends more than 1 degC colder than an
// earlier one; from the last regular short march when a probed march failed (a failure can
// stand alone among good marches) or when the upper neighbour is irregular; and from the first
// march with K2 above 10000 when the bracket reaches it, where every march starts hotter.

#include <cstdint>
#include <functional>
#include <optional>

#include "zone/lower_zone_march.h"
#include "zone/search_handovers.h"

namespace cz {

struct CalibrationBracket {
  bool found = false;                  // march is the first march that ends the calibration
  std::int32_t march = 0;              // that march, or the first march to try in order
  Handover reason = Handover::kCount;  // why the marches are tried in order (when not found)
};

// The search as a sequence of probes, so that the caller may run the marches of several
// rings' searches side by side: ask NextProbe() for the march to probe, Report() its probe, and
// read Result() once NextProbe() has none.
class CalibrationBracketing {
 public:
  // `first_raised`: the first march with K2 above 10000 (last + 1 when none); `last`: the last
  // march allowed.
  CalibrationBracketing(std::int32_t first_raised, std::int32_t last);

  // The march to probe next, or none when the search has its result.
  std::optional<std::int32_t> NextProbe() const;
  // The probe of the march NextProbe() named.
  void Report(const CalibrationProbe& probe);
  const CalibrationBracket& Result() const { return result_; }

 private:
  using Outcome = CalibrationProbe::Outcome;
  enum class Phase { kFirst, kGrow, kHalve, kSettled };

  static CalibrationBracket InOrderFrom(std::int32_t march, Handover reason) {
    return {false, march, reason};
  }
  void ReportFirst(Outcome outcome);
  void EndGrowing();
  void EndHalving();
  void Settle(const CalibrationBracket& result);
  // Moves the end of the bracket that march j's probe belongs to.
  void Place(std::int32_t j, Outcome outcome);
  // Keeps what the guards need: whether any probe failed, and whether a regular short march
  // ended more than 1 degC below an earlier one.
  Outcome Watch(const CalibrationProbe& probe);

  const std::int32_t last_;
  const std::int32_t cap_;  // the last march the bracket may reach
  Phase phase_ = Phase::kFirst;
  std::int32_t grow_ = 1;    // the next march of 1, 3, 7, ... while growing
  std::int32_t below_ = 0;   // the highest regular short march probed
  std::int32_t above_ = -1;  // the lowest other march probed
  Outcome above_outcome_ = Outcome::kReaches;
  bool failed_ = false;
  bool fell_ = false;
  bool any_short_ = false;
  double hottest_short_end_ = 0.0;  // degC
  CalibrationBracket result_;
};

// The whole search with `probe(i)`: march i watched (never throws).
CalibrationBracket BracketCalibration(std::int32_t first_raised, std::int32_t last,
                                      const std::function<CalibrationProbe(std::int32_t)>& probe);

}  // namespace cz
