// The radial temperature fit. The probe temperatures are fitted by a straight line over the
// ring radii; the line is then moved along the radius (radius_shift) until it meets the
// blast-weighted mean probe temperature, and tilted (regression_slope) until the blast-weighted
// mean of the fitted point temperatures equals the top-gas temperature. The fitted values stay
// between the burden temperature at the stock line + 2 and the probe temperature - 20.
//
// Each search changes one value only (the shift, then the slope) and recomputes everything
// else from it, so a search that comes back to the value it had two passes before would go
// round for ever; it is stopped there with a warning.
#include "balance/temperature_fit.h"

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>

#include "balance/balance_stage.h"
#include "balance/numerics.h"
#include "balance/warning_number.h"
#include "data/calc_state.h"
#include "data/state_fields_kept.h"
#include "platform/errors.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

constexpr std::size_t kPoints = 8;
constexpr long double kShiftStep = 0.00001L;    // m
constexpr long double kShiftTolerance = 0.03L;  // relative, of the mean probe temperature
constexpr long double kSlopeStep = 0.01L;       // degC/m
constexpr long double kMeanTolerance = 1.0L;    // degC
constexpr double kSlopeRiseEnd = 5000.0;        // degC/m: the rising search stops above it
constexpr long double kAboveReference = 2.0L;   // degC above the stock-line temperature
constexpr long double kBelowProbe = 20.0L;      // degC below the probe gas temperature

// The warnings of the two searches: what did not converge, then why.
[[noreturn]] void ThrowFitFails(const std::string& reason) {
  throw ConvergenceError("Dopasowanie temperatur na promieniu gardzieli nie jest zbieżne: " +
                         reason);
}

[[noreturn]] void ThrowShiftNotANumber() {
  ThrowFitFails("średnia temperatura gazu lub prosta dopasowania nie jest liczbą.");
}

[[noreturn]] void ThrowLevelLine(double mean) {
  ThrowFitFails(
      "prosta dopasowana do temperatur sondy jest pozioma, więc przesunięcie promienia nie "
      "zbliża jej do średniej temperatury gazu (" +
      WarningNumber(mean, 1) + " °C).");
}

[[noreturn]] void ThrowShiftLimit(int passes, double shift) {
  ThrowFitFails("po " + std::to_string(passes) + " krokach przesunięcia promienia (obecnie " +
                WarningNumber(shift, 5) +
                " m) prosta nadal różni się od średniej temperatury gazu o więcej niż 3 %.");
}

[[noreturn]] void ThrowShiftSwing(double last, double shift) {
  ThrowFitFails("przesunięcie promienia waha się między " + WarningNumber(last, 5) + " a " +
                WarningNumber(shift, 5) +
                " m, a prosta przeskakuje średnią temperaturę gazu i nie zbliża się do niej "
                "na 3 %.");
}

[[noreturn]] void ThrowAllHeldLow(double mean, double top) {
  ThrowFitFails(
      "wszystkie dopasowane temperatury są ograniczone do temperatury wsadu na poziomie "
      "zasypu + 2 °C, a ich średnia (" +
      WarningNumber(mean, 1) + " °C) pozostaje wyższa od temperatury gazu gardzielowego (" +
      WarningNumber(top, 1) + " °C).");
}

[[noreturn]] void ThrowSlopeLimit(int passes, double mean) {
  ThrowFitFails("po " + std::to_string(passes) +
                " krokach nachylenia prostej średnia dopasowanych temperatur (" +
                WarningNumber(mean, 1) +
                " °C) nadal różni się od temperatury gazu gardzielowego o więcej niż 1 °C.");
}

[[noreturn]] void ThrowSlopeSwing(double last, double slope) {
  ThrowFitFails("nachylenie prostej waha się między " + WarningNumber(last, 2) + " a " +
                WarningNumber(slope, 2) +
                " °C/m, a średnia dopasowanych temperatur przeskakuje temperaturę gazu "
                "gardzielowego i nie zbliża się do niej na 1 °C.");
}

// B: the measured blast summed over the rings, m3/h.
long double TotalBlast(const CalcState& s) {
  long double total = 0.0L;
  for (std::size_t p = 1; p <= kPoints; ++p) total += s.ring_blast[p];
  return total;
}

// Blast-weighted mean of eight temperatures, degC.
template <class Store = CheckedStore>
double BlastMean(const CalcState& s, const Array1<double, kPoints>& temps, long double blast) {
  long double weighted = 0.0L;
  for (std::size_t p = 1; p <= kPoints; ++p) {
    weighted += static_cast<long double>(s.ring_blast[p]) * temps[p];
  }
  return Store::Store(weighted / blast);
}

// The fitted temperature at point p, held between the limits (the second test sees the result
// of the first). The upper limit is the probe temperature less 20 degC: a stock-line gas
// temperature closer to the probe's than that would leave the upper zone of the ring almost
// without heat exchange (alfa near 1, K1 near 0).
template <class Store = CheckedStore>
double FittedTemperature(const CalcState& s, std::size_t p, bool& below_reference) {
  const long double line =
      (static_cast<long double>(s.ring_outer_radius[p]) + s.radius_shift) * s.regression_slope +
      s.regression_intercept;
  long double temp = line - (static_cast<long double>(s.fit_temp_at_shift) - s.top_gas_temp);
  below_reference = temp < s.reference_temp;
  if (below_reference) temp = s.reference_temp + kAboveReference;
  const long double upper_limit = s.probe_temp[p] - kBelowProbe;
  if (temp > upper_limit) temp = upper_limit;
  return Store::Store(temp);
}

// The fitted temperatures of one pass of the slope search and their blast-weighted mean, each
// statement checked as it is stored; whether every raw value was below the lower limit.
bool FitPassChecked(CalcState& s, long double blast) {
  bool all_below_reference = true;
  for (std::size_t p = 1; p <= kPoints; ++p) {
    bool below_reference = false;
    s.point_fit_temp[p] = FittedTemperature(s, p, below_reference);
    all_below_reference = all_below_reference && below_reference;
  }
  s.blast_mean_fit_temp = BlastMean(s, s.point_fit_temp, blast);
  return all_below_reference;
}

// The same pass computed plainly, for a block of passes whose flags are tested at its end.
bool FitPassPlain(CalcState& s, long double blast) {
  bool all_below_reference = true;
  for (std::size_t p = 1; p <= kPoints; ++p) {
    bool below_reference = false;
    s.point_fit_temp[p] = FittedTemperature<PlainStore>(s, p, below_reference);
    all_below_reference = all_below_reference && below_reference;
  }
  s.blast_mean_fit_temp = BlastMean<PlainStore>(s, s.point_fit_temp, blast);
  return all_below_reference;
}

// True when no further fall of the slope can change any fitted temperature: every raw value
// is below the lower limit and, with every radius + shift not negative, only falls further.
bool FallingSlopeStalled(const CalcState& s, bool all_below_reference) {
  if (!all_below_reference) return false;
  for (std::size_t p = 1; p <= kPoints; ++p) {
    if (static_cast<long double>(s.ring_outer_radius[p]) + s.radius_shift < 0.0L) return false;
  }
  return true;
}

// How a pass of the slope search ends the search, if it does.
enum class SlopeEnd { kGoesOn, kFound, kAllHeldLow, kPassLimit, kSwing };

// Passes of the slope search computed plainly between two tests of the flags (a typical search
// takes a few hundred passes).
constexpr int kPassesTestedTogether = 64;

// The slope search: each pass fits the temperatures with the current slope and moves the slope
// one step towards the top-gas temperature. The search stops with a warning when the slope
// comes back to its value of two passes before.
class SlopeSearch {
 public:
  SlopeSearch(CalcState& s, long double blast, int max_passes)
      : s_(s),
        blast_(blast),
        max_passes_(max_passes),
        before_last_(s.regression_slope),
        last_(s.regression_slope) {}

  // One pass, every statement stored as Store stores it; how it ends the search.
  template <class Store>
  SlopeEnd Pass() {
    ++s_.slope_search_passes;
    const bool all_below_reference =
        std::is_same_v<Store, CheckedStore> ? FitPassChecked(s_, blast_) : FitPassPlain(s_, blast_);
    const long double deviation =
        static_cast<long double>(s_.blast_mean_fit_temp) - s_.top_gas_temp;  // degC
    if (std::fabs(deviation) <= kMeanTolerance) return SlopeEnd::kFound;
    const bool falling = s_.blast_mean_fit_temp >= s_.top_gas_temp;
    if (falling && FallingSlopeStalled(s_, all_below_reference)) return SlopeEnd::kAllHeldLow;
    if (s_.slope_search_passes >= max_passes_) return SlopeEnd::kPassLimit;
    s_.regression_slope = Store::Store(s_.regression_slope + (falling ? -kSlopeStep : kSlopeStep));
    if (!falling && s_.regression_slope > kSlopeRiseEnd) return SlopeEnd::kFound;
    if (s_.regression_slope == before_last_ && s_.slope_search_passes >= 2) {
      return SlopeEnd::kSwing;
    }
    before_last_ = last_;
    last_ = s_.regression_slope;
    return SlopeEnd::kGoesOn;
  }

  // The search to its end, every statement checked.
  void RunChecked() {
    SlopeEnd end = SlopeEnd::kGoesOn;
    while (end == SlopeEnd::kGoesOn) end = Pass<CheckedStore>();
    Finish(end);
  }

  // The end of a search whose statements did not fail: done, or its warning.
  void Finish(SlopeEnd end) const {
    switch (end) {
      case SlopeEnd::kAllHeldLow:
        ThrowAllHeldLow(s_.blast_mean_fit_temp, s_.top_gas_temp);
      case SlopeEnd::kPassLimit:
        ThrowSlopeLimit(s_.slope_search_passes, s_.blast_mean_fit_temp);
      case SlopeEnd::kSwing:
        ThrowSlopeSwing(last_, s_.regression_slope);
      case SlopeEnd::kGoesOn:
      case SlopeEnd::kFound:
        return;
    }
  }

 private:
  friend class SlopeSearchState;
  CalcState& s_;
  const long double blast_;  // m3/h
  const int max_passes_;
  double before_last_;  // degC/m, the slope of two passes before
  double last_;         // degC/m
};

// What a block of slope passes writes, as it was before the block.
class SlopeSearchState {
 public:
  SlopeSearchState(const CalcState& s, const SlopeSearch& search)
      : fields_(s), before_last_(search.before_last_), last_(search.last_) {}

  void Restore(CalcState& s, SlopeSearch& search) const {
    fields_.Restore(s);
    search.before_last_ = before_last_;
    search.last_ = last_;
  }

 private:
  StateFieldsKept<&CalcState::slope_search_passes, &CalcState::regression_slope,
                  &CalcState::blast_mean_fit_temp, &CalcState::point_fit_temp>
      fields_;
  double before_last_, last_;  // degC/m
};

}  // namespace

void FitProbeTemperatureLine() {
  CalcState& s = state();
  for (std::size_t p = 1; p <= kPoints; ++p) {
    s.regression_x[p] = s.ring_outer_radius[p];
    s.regression_y[p] = s.probe_temp[p];
  }
  FitLine();
}

void SearchRadiusShift(int max_passes) {
  CalcState& s = state();
  s.shift_search_passes = 0;
  const long double blast = TotalBlast(s);
  Array1<double, kPoints> probe{};
  for (std::size_t p = 1; p <= kPoints; ++p) probe[p] = s.probe_temp[p];
  double before_last = s.radius_shift;  // the shift of two passes before
  double last = s.radius_shift;
  for (;;) {
    ++s.shift_search_passes;
    s.fit_temp_at_shift = Checked(static_cast<long double>(s.regression_slope) * s.radius_shift +
                                  s.regression_intercept);
    s.blast_mean_probe_temp = BlastMean(s, probe, blast);
    const double mean = s.blast_mean_probe_temp;
    const long double deviation =
        std::fabs(static_cast<long double>(mean) - s.fit_temp_at_shift) / mean;
    (void)Checked(deviation);  // fails on a mean of 0
    if (deviation <= kShiftTolerance) return;
    if (std::isnan(deviation)) ThrowShiftNotANumber();
    if (s.regression_slope == 0.0) ThrowLevelLine(mean);
    if (s.shift_search_passes >= max_passes) {
      ThrowShiftLimit(s.shift_search_passes, s.radius_shift);
    }
    // Towards the radius where the line meets the mean.
    const bool line_above = s.fit_temp_at_shift > mean;
    const bool decrease = s.regression_slope > 0.0 ? line_above : !line_above;
    s.radius_shift = Checked(s.radius_shift + (decrease ? -kShiftStep : kShiftStep));
    if (s.radius_shift == before_last && s.shift_search_passes >= 2) {
      ThrowShiftSwing(last, s.radius_shift);
    }
    before_last = last;
    last = s.radius_shift;
  }
}

void SearchFitSlope(int max_passes) {
  CalcState& s = state();
  s.slope_search_passes = 0;
  SlopeSearch search(s, TotalBlast(s), max_passes);
  // A failure flagged before the search fails its first statement: then checked throughout.
  if (std::fetestexcept(kFailingFlags) != 0) return search.RunChecked();
  for (;;) {
    const SlopeSearchState before(s, search);
    SlopeEnd end = SlopeEnd::kGoesOn;
    for (int n = 0; n < kPassesTestedTogether && end == SlopeEnd::kGoesOn; ++n) {
      end = search.Pass<PlainStore>();
    }
    if (FailureFlagged(s.regression_slope)) {
      // A statement of the block failed: the block again from its start, every statement
      // checked, so that the failing one fails with the values stored before it.
      ClearFloatingPointFlags();
      before.Restore(s, search);
      ForgetValue(s);
      return search.RunChecked();
    }
    if (end != SlopeEnd::kGoesOn) return search.Finish(end);
  }
}

void FitRadialTemperatures() {
  FitProbeTemperatureLine();
  SearchRadiusShift();
  SearchFitSlope();
}

}  // namespace cz
