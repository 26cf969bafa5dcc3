// The two upper-zone searches of a ring (alfa, then K1).
//
// The literal search walks a down from its start in steps of 0.00001 and stops at the first
// candidate whose trial gas temperature at the probe level is within 0.1 degC of the measured
// one or below it. Along the candidates that temperature falls steadily (in exact arithmetic it
// is P + a * (t - t0)), so the stop test switches once, and the fast search finds the same
// candidate by probing candidates 0, 1, 3, 7, ... until one stops and bisecting between the last
// two. The candidates are the literal loop's own (each the one before less 0.00001, rounded as
// the loop rounds it); only the probes are evaluated.
//
// A probe whose pass raises a floating-point failure counts as an upper end of the bracket: a
// search may end in a run of such passes (theta at or below 0 for the smallest a), which the
// literal loop never reaches when a clean pass before them stops it.
//
// The bisection is trusted only where what it assumes can be seen: the search hands over to the
// literal loop from its start when the pass that would stop it failed (its coefficient is the
// older one kept by the protected statement, so the literal loop decides), when the probes'
// trial gas temperatures do not fall with the index, and when no candidate stops the search.

#include "zone/upper_zone_search.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/floating_point.h"
#include "zone/loop_arithmetic.h"
#include "zone/protected_store.h"
#include "zone/search_handovers.h"
#include "zone/search_mode.h"

namespace cz {
namespace {

// Step of both searches in alfa.
constexpr long double kAlfaStep = 0.00001L;

[[noreturn]] void ThrowSearchLimit(UpperZoneSearch which, int ring_number) {
  const char* what = which == UpperZoneSearch::kAlfa ? "współczynnika alfa" : "współczynnika K1";
  throw ConvergenceError(
      std::string("Obliczenia strefy górnej nie są zbieżne: poszukiwanie ") + what +
      " doszło do zera, a obliczona temperatura gazu na poziomie sondy nadal przekracza "
      "zmierzoną o więcej niż 0,1 °C (pierścień " +
      std::to_string(ring_number) + ").");
}

// One search's fixed data.
struct SearchData {
  const UpperZoneRing& ring;
  long double probe_gas_water_equivalent;  // Wp, kcal/(h degC)
  double target_burden_temp;               // degC
};

// What one pass computes from its a: the coefficient and the trial gas temperature.
struct TrialPass {
  double coefficient;  // kcal/(h m3 degC)
  double gas_temp;     // degC, at the probe level
};

// A pass without a flag test: the trial burden water equivalent W, theta, the coefficient and
// the trial gas temperature, each rounded to double as stored.
inline TrialPass UncheckedPass(const SearchData& d, double alfa) {
  const double w = static_cast<double>(d.probe_gas_water_equivalent * alfa);
  const double theta = static_cast<double>(UpperZoneTheta(d.ring, alfa, d.target_burden_temp));
  const double k = static_cast<double>(UpperZoneCoefficient(d.ring, theta, alfa, w, kProbeDepth));
  return {k, static_cast<double>(UpperZoneGasTemp(d.ring, alfa, k, w, kProbeDepth))};
}

// Every candidate of a search from `start`, produced as the literal loop produces them: the
// start, then each candidate the one before less 0.00001, ending before the first that is 0 or
// less.
std::vector<double> CandidatesFrom(double start) {
  std::vector<double> values{start};
  values.reserve(100001);
  for (double a = static_cast<double>(start - kAlfaStep); a > 0.0;
       a = static_cast<double>(a - kAlfaStep)) {
    values.push_back(a);
  }
  return values;
}

// The candidates of a search. Both searches of every ring start from the same alfa, so its
// candidates (some 100000) are produced once per process; another start gets its own.
class AlfaCandidates {
 public:
  explicit AlfaCandidates(double start)
      : values_(std::bit_cast<std::uint64_t>(start) == std::bit_cast<std::uint64_t>(kAlfaStart)
                    ? FromTheUsualStart()
                    : Own(start)) {}
  AlfaCandidates(const AlfaCandidates&) = delete;  // values_ may refer to own_
  AlfaCandidates& operator=(const AlfaCandidates&) = delete;

  // The index i, or the last candidate's when the sequence ends before i.
  std::int32_t Reach(std::int32_t i) const { return std::min(i, Last()); }
  bool IsLast(std::int32_t i) const { return i == Last(); }
  double operator[](std::int32_t i) const { return values_[static_cast<std::size_t>(i)]; }

 private:
  std::int32_t Last() const { return static_cast<std::int32_t>(values_.size()) - 1; }

  static const std::vector<double>& FromTheUsualStart() {
    static const std::vector<double> values = CandidatesFrom(kAlfaStart);
    return values;
  }

  const std::vector<double>& Own(double start) {
    own_ = CandidatesFrom(start);
    return own_;
  }

  std::vector<double> own_;
  const std::vector<double>& values_;
};

// What the fast search found: the literal loop's stop (its candidate's index and pass), or the
// candidate from which the literal loop must go on.
struct SearchOutcome {
  bool found;
  std::int32_t index;
  TrialPass pass;
};

class FastUpperZoneSearch {
 public:
  FastUpperZoneSearch(const SearchData& data, double start, double probe_temp)
      : data_(data), candidates_(start), probe_temp_(probe_temp) {}

  // The literal loop's stop, or where the literal loop must take over (counted by its reason).
  SearchOutcome Find() {
    if (std::fetestexcept(kFailingFlags) != 0) return HandOver(Handover::kUpperFlagsRaised, 0);
    std::int32_t below = -1;  // the highest clean probe known not to stop
    std::int32_t above = 0;   // the lowest probe known to stop, or that failed
    for (std::int32_t i = 0;; i = 2 * i + 1) {
      i = candidates_.Reach(i);
      if (Probe(i) != ProbeResult::kGoesOn) {
        above = i;
        break;
      }
      below = i;
      if (candidates_.IsLast(i)) return HandOver(Handover::kUpperNoStop, 0);
    }
    while (above - below > 1) {
      const std::int32_t middle = below + (above - below) / 2;
      (Probe(middle) == ProbeResult::kGoesOn ? below : above) = middle;
    }
    if (!ProbesFallWithIndex()) return HandOver(Handover::kUpperNotMonotone, 0);
    // A failed pass keeps the older coefficient, so what follows it depends on every pass
    // before: when the pass after the last clean one that goes on has failed, the literal loop
    // runs from the start. Failed passes beyond a clean stop are never reached.
    const TrialPass* stop = CleanPass(above);
    if (stop == nullptr) return HandOver(Handover::kUpperProbeFailed, 0);
    return SearchOutcome{true, above, *stop};
  }

  double Candidate(std::int32_t i) const { return candidates_[i]; }

 private:
  static SearchOutcome HandOver(Handover reason, std::int32_t from) {
    CountHandover(reason);
    return SearchOutcome{false, from, {}};
  }

  enum class ProbeResult { kGoesOn, kStops, kFailed };

  // Whether candidate i stops the search, or its pass raised a failure.
  ProbeResult Probe(std::int32_t i) {
    const TrialPass pass = UncheckedPass(data_, candidates_[i]);
    if (FailureFlagged(pass.gas_temp)) {
      ClearFloatingPointFlags();
      return ProbeResult::kFailed;
    }
    probes_.push_back({i, pass});
    return UpperZoneSearchStops(pass.gas_temp, probe_temp_) ? ProbeResult::kStops
                                                            : ProbeResult::kGoesOn;
  }

  bool ProbesFallWithIndex() {
    std::sort(probes_.begin(), probes_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t j = 1; j < probes_.size(); ++j) {
      if (probes_[j].second.gas_temp > probes_[j - 1].second.gas_temp) return false;
    }
    return true;
  }

  // The pass of candidate i when it was probed and did not fail.
  const TrialPass* CleanPass(std::int32_t i) const {
    for (const auto& probe : probes_) {
      if (probe.first == i) return &probe.second;
    }
    return nullptr;
  }

  const SearchData& data_;
  AlfaCandidates candidates_;
  const double probe_temp_;
  std::vector<std::pair<std::int32_t, TrialPass>> probes_;
};

// The literal loop, every candidate in order from a, the candidate after `passes` passes.
void SearchLiterally(const SearchData& d, double probe_gas_heat, double probe_temp, double& a,
                     double& coefficient, std::int32_t& passes, UpperZoneSearch which,
                     int ring_number) {
  double alfa = a;
  double k = coefficient;
  for (;;) {
    ++passes;
    // The whole pass, tested together once.
    TrialPass pass = UncheckedPass(d, alfa);
    if (!FailureFlagged(pass.gas_temp)) {
      k = pass.coefficient;
    } else {
      // A statement of the pass failed: the pass once more, statement by statement. W and theta
      // are not protected, the coefficient is (it keeps its older value), the gas is not.
      ClearFloatingPointFlags();
      double heat = probe_gas_heat;
      double temp = probe_temp;
      ForgetValue(heat);
      ForgetValue(temp);
      ForgetValue(alfa);
      const double w_checked = Checked(static_cast<long double>(heat) / temp * alfa);
      const double theta_checked = Checked(UpperZoneTheta(d.ring, alfa, d.target_burden_temp));
      StoreProtected(k, UpperZoneCoefficient(d.ring, theta_checked, alfa, w_checked, kProbeDepth));
      pass.gas_temp = Checked(UpperZoneGasTemp(d.ring, alfa, k, w_checked, kProbeDepth));
    }
    coefficient = k;
    if (UpperZoneSearchStops(pass.gas_temp, probe_temp)) break;
    // Alfa is the ratio of two positive water equivalents: a search that would take it to 0
    // has found no temperature profile that matches the probe.
    const double next = static_cast<double>(alfa - kAlfaStep);
    if (next <= 0.0) ThrowSearchLimit(which, ring_number);
    alfa = next;
    a = alfa;
  }
}

}  // namespace

void SearchUpperZone(const UpperZoneRing& ring, double probe_gas_heat, double target_burden_temp,
                     double probe_temp, double& a, double& coefficient, std::int32_t& passes,
                     UpperZoneSearch which, int ring_number) {
  // Wp, kcal/(h degC): the water equivalent of the gas at the probe point.
  const SearchData data{ring, static_cast<long double>(probe_gas_heat) / probe_temp,
                        target_burden_temp};
  passes = 0;
  if (!LiteralSearches()) {
    CountUpperSearch();
    FastUpperZoneSearch search(data, a, probe_temp);
    const SearchOutcome outcome = search.Find();
    // As the literal loop leaves them: the candidate reached and the passes up to it; at a
    // stop, its coefficient (its pass did not fail).
    a = search.Candidate(outcome.index);
    passes = outcome.index;
    if (outcome.found) {
      coefficient = outcome.pass.coefficient;
      passes = outcome.index + 1;
      return;
    }
  }
  SearchLiterally(data, probe_gas_heat, probe_temp, a, coefficient, passes, which, ring_number);
}

}  // namespace cz
