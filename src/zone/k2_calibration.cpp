// Calibration of K2, ring by ring (pass 1 of the lower-zone marches).
//
// March i of a ring's calibration uses the i-th K2 (the estimate raised by 1, i times, by
// repeated addition) and the i-th start gas temperature (the reserve-zone gas temperature,
// raised by 1 degC at the start of every march whose K2 is above 10000). Each march depends on
// nothing else, so the calibration is the first march of that sequence that brings the gas to
// the bottom gas temperature, or that fails.
//
// On one thread the marches are tried in order. With ring parallelism the marches of all eight
// rings are handed out to several threads in increasing order per ring, and a ring stops
// handing out marches beyond the first one found to end it; every march before that one has
// been tried, so the first is the same as in order. The state is then written ring by ring on
// the calling thread by running that first march again on it, which also raises its failure
// there, with the values stored before it.

#include "zone/k2_calibration.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/floating_point.h"
#include "zone/lower_zone_march.h"
#include "zone/ring_parallelism.h"
#include "zone/search_handovers.h"
#include "zone/search_mode.h"
#include "zone/zone_messages.h"

namespace cz {
namespace {

constexpr std::size_t kRings = 8;

// K2 and start gas temperature of each march of one ring's calibration, up to its restart limit.
struct Sequence {
  std::vector<double> k2;
  std::vector<double> start_gas_temp;
  std::int32_t last = 0;         // the last march allowed: the restart limit
  std::int32_t first_raised = 0;  // the first march with K2 above 10000 (last + 1 if none)
};

// Steps of a calibration march: it ends at a depth, so every march of a ring takes the same.
std::int32_t CalibrationMarchSteps(const MarchRing& ring) {
  const long double end = static_cast<long double>(ring.reserve_zone_level) + ring.march_length;
  double depth = ring.reserve_zone_level;
  std::int32_t steps = 1;
  while (depth < end && steps < kMaxMarchSteps) {
    depth = static_cast<double>(depth + 0.01L);
    ++steps;
  }
  return steps;
}

Sequence SequenceOf(const MarchRing& ring, double k2) {
  Sequence sequence;
  sequence.last = CalibrationRestartLimit(ring);
  sequence.k2.reserve(sequence.last + 1);
  sequence.start_gas_temp.reserve(sequence.last + 1);
  sequence.first_raised = sequence.last + 1;
  double start = ring.reserve_zone_gas_temp;
  for (std::int32_t i = 0; i <= sequence.last; ++i) {
    if (k2 > kStartRaiseK2) {
      start = static_cast<double>(start + 1.0L);
      sequence.first_raised = std::min(sequence.first_raised, i);
    }
    sequence.k2.push_back(k2);
    sequence.start_gas_temp.push_back(start);
    k2 = static_cast<double>(k2 + 1.0L);
  }
  return sequence;
}

// Whether march i ends the calibration: it brings the gas to Tb, or it fails.
bool EndsCalibration(const MarchRing& ring, const Sequence& sequence, std::int32_t i) {
  try {
    const MarchValues end = RunMarch(ring, sequence.k2[i], sequence.start_gas_temp[i],
                                     MarchPass::kCalibration, kCalibrationEndTemp);
    return end.gas_temp >= ring.bottom_gas_temp;
  } catch (...) {
    ClearFloatingPointFlags();
    return true;  // the run on the calling thread raises the failure
  }
}

std::int32_t FirstEventInOrder(const MarchRing& ring, const Sequence& sequence,
                               std::int32_t first) {
  for (std::int32_t i = first; i <= sequence.last; ++i) {
    if (EndsCalibration(ring, sequence, i)) return i;
  }
  return sequence.last + 1;
}

// The first march that ends the calibration, found by probing. Along the marches of a ring a
// regular march that falls short of Tb comes before every march that ends the calibration, so
// the end lies between two neighbours: march i - 1 regular and short, march i bringing the gas
// to Tb. Marches 0, 1, 3, 7, ... are probed until one is not regular and short, then the
// bracket is bisected: a regular short march moves its lower end, every other probe (reaching
// Tb, failing, irregular) its upper end.
//
// Where that order may not hold, the marches are tried in order instead: from march 0 when
// march 0 is irregular, or when a regular short march ends more than 1 degC colder than an
// earlier one; from the last regular short march when a probed march failed (failures can
// stand alone among good marches) or when the upper neighbour is irregular; and from the first
// march with K2 above 10000 when the bracket reaches it, where every march starts hotter.
class FastCalibration {
 public:
  FastCalibration(const MarchRing& ring, const Sequence& sequence)
      : ring_(ring), sequence_(sequence) {}

  std::int32_t FirstEvent() {
    CountK2Search();
    const std::int32_t cap = std::min(sequence_.first_raised - 1, sequence_.last);
    if (cap < 0) return InOrderFrom(0, Handover::kK2StartRaise);
    const CalibrationProbe first = Probe(0);
    switch (first.outcome) {
      case CalibrationProbe::Outcome::kReaches:
        return 0;
      case CalibrationProbe::Outcome::kIrregular:
        return InOrderFrom(0, Handover::kK2FirstIrregular);
      case CalibrationProbe::Outcome::kFailed:
        return InOrderFrom(0, Handover::kK2ProbeFailed);
      case CalibrationProbe::Outcome::kShort:
        break;
    }
    std::int32_t below = 0;  // the highest regular short march probed
    std::int32_t above = -1;  // the lowest other march probed
    CalibrationProbe::Outcome above_outcome = CalibrationProbe::Outcome::kReaches;
    // Moves the end of the bracket that march j's probe belongs to.
    const auto place = [&](std::int32_t j) {
      const CalibrationProbe probe = Probe(j);
      if (probe.outcome == CalibrationProbe::Outcome::kShort) {
        below = j;
      } else {
        above = j;
        above_outcome = probe.outcome;
      }
    };
    for (std::int32_t i = 1; above < 0 && below < cap; i = 2 * i + 1) place(std::min(i, cap));
    if (fell_) return InOrderFrom(0, Handover::kK2EndGasFell);
    if (above < 0) {
      // Every march probed up to the last one before K2 passes 10000 (or up to the restart
      // limit) falls short.
      return InOrderFrom(below + 1, cap < sequence_.last ? Handover::kK2StartRaise
                                                         : Handover::kK2NoEnd);
    }
    while (above - below > 1) place(below + (above - below) / 2);
    if (fell_) return InOrderFrom(0, Handover::kK2EndGasFell);
    if (failed_) return InOrderFrom(below + 1, Handover::kK2ProbeFailed);
    if (above_outcome == CalibrationProbe::Outcome::kIrregular) {
      return InOrderFrom(below + 1, Handover::kK2UpperIrregular);
    }
    return above;
  }

 private:
  // March i, keeping what the guards need: whether any probe failed, and whether a regular
  // short march ended more than 1 degC below an earlier one (degC).
  CalibrationProbe Probe(std::int32_t i) {
    const CalibrationProbe probe =
        ProbeCalibrationMarch(ring_, sequence_.k2[i], sequence_.start_gas_temp[i]);
    if (probe.outcome == CalibrationProbe::Outcome::kFailed) failed_ = true;
    if (probe.outcome == CalibrationProbe::Outcome::kShort) {
      if (any_short_ && probe.end_gas_temp < hottest_short_end_ - 1.0) fell_ = true;
      if (!any_short_ || probe.end_gas_temp > hottest_short_end_) {
        hottest_short_end_ = probe.end_gas_temp;
      }
      any_short_ = true;
    }
    return probe;
  }

  std::int32_t InOrderFrom(std::int32_t first, Handover reason) const {
    CountHandover(reason);
    return FirstEventInOrder(ring_, sequence_, first);
  }

  const MarchRing& ring_;
  const Sequence& sequence_;
  bool failed_ = false;
  bool fell_ = false;
  bool any_short_ = false;
  double hottest_short_end_ = 0.0;  // degC
};

// The first march that ends ring's calibration, as the chosen search finds it.
std::int32_t FirstEvent(const MarchRing& ring, const Sequence& sequence) {
  if (LiteralSearches()) return FirstEventInOrder(ring, sequence, 0);
  return FastCalibration(ring, sequence).FirstEvent();
}

// One ring's share of the parallel search.
struct RingSearch {
  MarchRing ring{};
  Sequence sequence;
  std::atomic<std::int32_t> next{0};         // next march to hand out
  std::atomic<std::int32_t> first_event{0};  // first march found to end the calibration
};

void LowerTo(std::atomic<std::int32_t>& value, std::int32_t candidate) {
  std::int32_t current = value.load();
  while (candidate < current && !value.compare_exchange_weak(current, candidate)) {
  }
}

// A worker takes the next march of its own ring first, then of the rings after it.
void SearchWorker(std::array<RingSearch, kRings>& searches, std::size_t home) {
  for (;;) {
    bool took = false;
    for (std::size_t j = 0; j < kRings && !took; ++j) {
      RingSearch& search = searches[(home + j) % kRings];
      if (search.next.load() >= search.first_event.load()) continue;
      const std::int32_t i = search.next.fetch_add(1);
      if (i >= search.first_event.load()) continue;
      took = true;
      if (EndsCalibration(search.ring, search.sequence, i)) LowerTo(search.first_event, i);
    }
    if (!took) return;
  }
}

void SearchInParallel(std::array<RingSearch, kRings>& searches) {
  RunWorkers([&searches](unsigned worker) { SearchWorker(searches, worker % kRings); });
}

[[noreturn]] void ThrowRestartLimit(const CalcState& s, std::size_t k) {
  throw ConvergenceError(
      "Obliczenia strefy dolnej nie są zbieżne: po " + std::to_string(s.calibration_restarts[k]) +
      " podniesieniach współczynnika K2 (do " + OneDecimal(s.k2_coefficient[k]) +
      ") gaz u dołu strefy nadal nie osiąga temperatury " + OneDecimal(s.ring_bottom_gas_temp[k]) +
      " °C (pierścień " + std::to_string(k) + ").");
}

// The state of ring k after its calibration ended at march `event`: that march run again on
// the state, where it fails if it failed.
void ApplyCalibration(CalcState& s, std::size_t k, const MarchRing& ring, const Sequence& sequence,
                      std::int32_t event) {
  s.march_start_gas_temp[k] = s.reserve_zone_gas_temp[k];
  std::int32_t i = std::min(event, sequence.last);
  for (;;) {
    s.k2_coefficient[k] = sequence.k2[i];
    s.march_start_gas_temp[k] = sequence.start_gas_temp[i];
    s.calibration_restarts[k] = i;
    const MarchValues end =
        RunMarchOnState(s, k, ring, MarchPass::kCalibration, kCalibrationEndTemp);
    // Every march of a calibration takes the same steps: its end is a depth.
    s.calibration_march_steps[k] = (i + 1) * end.step_count;
    if (end.gas_temp >= ring.bottom_gas_temp) return;
    if (i == sequence.last) ThrowRestartLimit(s, k);
    // A march that another thread took for the end did not end it here: the calling thread's
    // run decides, and the calibration goes on in order from there.
    i = std::min(FirstEventInOrder(ring, sequence, i + 1), sequence.last);
  }
}

// The fast searches of the eight rings at once, a ring per worker; the state is then written
// ring by ring on the calling thread.
void CalibrateRingsSpread(CalcState& s) {
  std::array<MarchRing, kRings> rings;
  std::array<Sequence, kRings> sequences;
  std::array<std::int32_t, kRings> events{};
  for (std::size_t k = 1; k <= kRings; ++k) {
    rings[k - 1] = LoadMarchRing(s, k);
    sequences[k - 1] = SequenceOf(rings[k - 1], s.k2_coefficient[k]);
  }
  std::atomic<std::size_t> next{0};
  RunWorkers([&](unsigned) {
    for (std::size_t j = next.fetch_add(1); j < kRings; j = next.fetch_add(1)) {
      events[j] = FastCalibration(rings[j], sequences[j]).FirstEvent();
    }
  });
  for (std::size_t k = 1; k <= kRings; ++k) {
    ApplyCalibration(s, k, rings[k - 1], sequences[k - 1], events[k - 1]);
  }
}

}  // namespace

std::int32_t CalibrationRestartLimit(const MarchRing& ring) {
  return std::min(kMaxCalibrationRestarts, kMaxCalibrationSteps / CalibrationMarchSteps(ring) - 1);
}

void CalibrateRing(CalcState& s, std::size_t k) {
  const MarchRing ring = LoadMarchRing(s, k);
  const Sequence sequence = SequenceOf(ring, s.k2_coefficient[k]);
  ApplyCalibration(s, k, ring, sequence, FirstEvent(ring, sequence));
}

void CalibrateRings(CalcState& s) {
  if (!RingParallelism()) {
    for (std::size_t k = 1; k <= kRings; ++k) CalibrateRing(s, k);
    return;
  }
  if (!LiteralSearches()) {
    CalibrateRingsSpread(s);
    return;
  }
  std::array<RingSearch, kRings> searches;
  for (std::size_t k = 1; k <= kRings; ++k) {
    RingSearch& search = searches[k - 1];
    search.ring = LoadMarchRing(s, k);
    search.sequence = SequenceOf(search.ring, s.k2_coefficient[k]);
    search.first_event = search.sequence.last + 1;
  }
  SearchInParallel(searches);
  for (std::size_t k = 1; k <= kRings; ++k) {
    const RingSearch& search = searches[k - 1];
    ApplyCalibration(s, k, search.ring, search.sequence, search.first_event.load());
  }
}

}  // namespace cz
