#pragma once
// The fast search of a ring's K2 calibration over its march index: which march ends the
// calibration, from probes of a few marches, or from which march the marches must be tried in
// order because the probes do not behave as the search assumes.
//
// Along the marches of a ring (march i has the i-th K2 and start gas temperature), a regular
// march that falls short of Tb comes before every march that ends the calibration, so the end
// lies between two neighbours: march i - 1 regular and short, march i bringing the gas to Tb.
// March 0 is probed, then marches further on until one is not regular and short, then the
// bracket is narrowed: a regular short march moves its lower end, every other probe (reaching
// Tb, failing, irregular) its upper end.
//
// The first march probed after march 0 is a guess at the answer from below: a fifth below the
// march that ended the neighbouring ring's calibration when the caller knows it (the rings of
// a furnace calibrate within about a fifth of each other), and march 1000 otherwise; the next
// one a fifth above that neighbour's march. From there on the probes follow the end gas.
//
// Which marches are probed only decides how soon the bracket closes, never what it closes on.
// Over the regular marches the end gas temperature rises with K2 faster than linearly, and its
// rise above march 0's, on a logarithmic scale, nearly linearly in the exponential part of the
// march where the answers lie. So the next march to probe is where that scale, drawn through
// the two nearest probes, reaches Tb: extrapolated from the last two short probes while
// growing (at least doubling the march, at most four times it), interpolated between the
// bracket's ends while narrowing. Halving stands in where the scale cannot be drawn (an end
// that is not regular and reaching, an end gas not above march 0's) and after three probes
// in a row that did not halve the bracket, so that the search never takes more than about
// 4 log2 of the restart limit probes.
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
  // march allowed; `bottom_gas_temp`: Tb, degC, the end gas temperature that ends the
  // calibration; `neighbour_end`: the march that ended a neighbouring ring's calibration, when
  // known, which only guides the first probes.
  CalibrationBracketing(std::int32_t first_raised, std::int32_t last, double bottom_gas_temp,
                        std::optional<std::int32_t> neighbour_end = std::nullopt);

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
  void Place(std::int32_t j, const CalibrationProbe& probe);
  // The first march to probe after march 0 (before it is held within the cap).
  std::int32_t FirstReach() const;
  // The march to probe after a short probe while growing, and while narrowing.
  std::int32_t NextGrowing() const;
  std::int32_t NextNarrowing() const;
  // The rise of an end gas temperature above march 0's on the logarithmic scale, when it has
  // one (the end above march 0's, both finite).
  std::optional<double> Lift(double end_gas_temp) const;
  // Keeps what the guards need: whether any probe failed, and whether a regular short march
  // ended more than 1 degC below an earlier one.
  Outcome Watch(const CalibrationProbe& probe);

  const std::int32_t last_;
  const std::int32_t cap_;        // the last march the bracket may reach
  const double bottom_gas_temp_;  // Tb, degC
  const std::optional<std::int32_t> neighbour_end_;
  Phase phase_ = Phase::kFirst;
  std::int32_t next_ = 1;    // the march to probe next while growing or narrowing
  std::int32_t below_ = 0;   // the highest regular short march probed
  std::int32_t above_ = -1;  // the lowest other march probed
  Outcome above_outcome_ = Outcome::kReaches;
  double first_end_ = 0.0;          // degC: march 0's end gas temperature
  double below_end_ = 0.0;          // degC: march below_'s
  double above_end_ = 0.0;          // degC: march above_'s, when it is regular and reaching
  std::int32_t earlier_short_ = 0;  // the short march probed before below_ while growing
  double earlier_short_end_ = 0.0;  // degC
  int slow_probes_ = 0;             // narrowing probes in a row that did not halve the bracket
  bool failed_ = false;
  bool fell_ = false;
  bool any_short_ = false;
  double hottest_short_end_ = 0.0;  // degC
  CalibrationBracket result_;
};

// The whole search with `probe(i)`: march i watched (never throws).
CalibrationBracket BracketCalibration(std::int32_t first_raised, std::int32_t last,
                                      double bottom_gas_temp,
                                      const std::function<CalibrationProbe(std::int32_t)>& probe,
                                      std::optional<std::int32_t> neighbour_end = std::nullopt);

}  // namespace cz
