// Calibration of K2, ring by ring (pass 1 of the lower-zone marches).
//
// March i of a ring's calibration uses the i-th K2 (the estimate raised by 1, i times, by
// repeated addition) and the i-th start gas temperature (the reserve-zone gas temperature,
// raised by 1 degC at the start of every march whose K2 is above 10000). Each march depends on
// nothing else, so the calibration is the first march of that sequence that brings the gas to
// the bottom gas temperature, or that fails.
//
// By default the first such march is found by probing a few marches and narrowing a bracket
// (calibration_bracket.h), and the marches are tried in order only from where the probes do not
// behave as the bracket assumes; the literal searches try them in order from march 0.
//
// On one thread the marches are tried in order. With ring parallelism the fast searches of the
// eight rings run side by side, one ring per worker; the literal marches of all eight rings are
// handed out to several threads in increasing order per ring, and a ring stops
// handing out marches beyond the first one found to end it; every march before that one has
// been tried, so the first is the same as in order. The state is then written ring by ring on
// the calling thread by running that first march again on it, which also raises its failure
// there, with the values stored before it; a march that a probe ran to its end without a
// failure needs no second run, and its end is written as the probe left it.
//
// Without ring parallelism the fast searches run on the calling thread: ring 1 alone, then
// rings 2 and 3, 4 and 5, 6 and 7 side by side, their probe marches two at a time in one loop,
// and ring 8 alone. Each search but ring 1's starts its probes around the march that ended the
// calibration of the ring before the pair (or, for ring 8, of ring 7): the rings of a furnace
// calibrate close to each other, and that march only guides which marches are probed.
//
// The K2 and start gas temperature of the marches are produced only as far as the search reads
// them (calibration_sequence.h).

#include "zone/k2_calibration.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfenv>
#include <optional>
#include <string>

#include "platform/calculation_step.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "zone/calibration_bracket.h"
#include "zone/calibration_sequence.h"
#include "zone/lower_zone_march.h"
#include "zone/ring_parallelism.h"
#include "zone/search_handovers.h"
#include "zone/search_mode.h"
#include "zone/zone_messages.h"

namespace cz {
namespace {

constexpr std::size_t kRings = 8;

using Sequence = CalibrationSequence;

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
  return Sequence(CalibrationRestartLimit(ring), k2, ring.reserve_zone_gas_temp);
}

// Whether march i ends the calibration: it brings the gas to Tb, or it fails.
bool EndsCalibration(const MarchRing& ring, Sequence& sequence, std::int32_t i) {
  try {
    const MarchValues end = RunMarch(ring, sequence.K2(i), sequence.StartGasTemp(i),
                                     MarchPass::kCalibration, kCalibrationEndTemp);
    return end.gas_temp >= ring.bottom_gas_temp;
  } catch (...) {
    ClearFloatingPointFlags();
    return true;  // the run on the calling thread raises the failure
  }
}

std::int32_t FirstEventInOrder(const MarchRing& ring, Sequence& sequence, std::int32_t first) {
  for (std::int32_t i = first; i <= sequence.Last(); ++i) {
    if (EndsCalibration(ring, sequence, i)) return i;
  }
  return sequence.Last() + 1;
}

// The first march that ends a ring's calibration, and that march's end when a probe ran it
// without a failure (so that it need not be run again).
struct CalibrationEvent {
  std::int32_t march = 0;
  std::optional<MarchValues> end;
  IsothermEnds isotherms;  // what that probe showed of passes 2 and 3
};

// The fast search of one ring's calibration, probe by probe.
class RingProbing {
 public:
  RingProbing(const MarchRing& ring, Sequence& sequence,
              std::optional<std::int32_t> neighbour_end = std::nullopt)
      : ring_(ring),
        sequence_(sequence),
        bracketing_(sequence.FirstRaised(), sequence.Last(), ring.bottom_gas_temp, neighbour_end),
        lowest_reaching_{sequence.Last() + 1, std::nullopt, {}} {}

  const MarchRing& Ring() const { return ring_; }
  std::optional<std::int32_t> NextProbe() const { return bracketing_.NextProbe(); }
  double K2(std::int32_t i) { return sequence_.K2(i); }
  double StartGasTemp(std::int32_t i) { return sequence_.StartGasTemp(i); }

  // The probe of march i = NextProbe().
  void Report(std::int32_t i, const CalibrationProbe& probe) {
    if (probe.outcome == CalibrationProbe::Outcome::kReaches && i < lowest_reaching_.march) {
      lowest_reaching_ = {i, probe.end, {probe.at_softening, probe.at_melting}};
    }
    bracketing_.Report(probe);
  }

  // The first march that ends the calibration, once NextProbe() has none: the bracket's, with
  // its probed end, or the first found by trying the marches in order from where it says.
  CalibrationEvent Event() {
    CountK2Search();
    const CalibrationBracket& bracket = bracketing_.Result();
    if (bracket.found) {
      if (lowest_reaching_.march == bracket.march) return lowest_reaching_;
      return {bracket.march, std::nullopt, {}};
    }
    CountHandover(bracket.reason);
    return {FirstEventInOrder(ring_, sequence_, bracket.march), std::nullopt, {}};
  }

 private:
  const MarchRing& ring_;
  Sequence& sequence_;
  CalibrationBracketing bracketing_;
  CalibrationEvent lowest_reaching_;  // the lowest march probed that reached Tb, with its end
};

// Reports the probe of the next march of `probing`.
void ProbeNext(RingProbing& probing, std::int32_t i) {
  probing.Report(i, ProbeCalibrationMarch(probing.Ring(), probing.K2(i), probing.StartGasTemp(i)));
}

// The first march that ends ring's calibration, found by probing the marches (falling back to
// trying them in order where the probes say so).
CalibrationEvent FirstEventByProbing(const MarchRing& ring, Sequence& sequence,
                                     std::optional<std::int32_t> neighbour_end = std::nullopt) {
  RingProbing probing(ring, sequence, neighbour_end);
  while (const std::optional<std::int32_t> i = probing.NextProbe()) ProbeNext(probing, *i);
  return probing.Event();
}

// Both searches' probes to their ends, two marches at once while both have one to probe.
void ProbeSideBySide(RingProbing& a, RingProbing& b) {
  for (;;) {
    const std::optional<std::int32_t> i = a.NextProbe();
    const std::optional<std::int32_t> j = b.NextProbe();
    if (i && j) {
      const std::array<CalibrationProbe, 2> probes = ProbeCalibrationMarchPair(
          a.Ring(), a.K2(*i), a.StartGasTemp(*i), b.Ring(), b.K2(*j), b.StartGasTemp(*j));
      a.Report(*i, probes[0]);
      b.Report(*j, probes[1]);
    } else if (i) {
      ProbeNext(a, *i);
    } else if (j) {
      ProbeNext(b, *j);
    } else {
      return;
    }
  }
}

// The first march that ends ring's calibration, as the chosen search finds it.
CalibrationEvent FirstEvent(const MarchRing& ring, Sequence& sequence,
                            std::optional<std::int32_t> neighbour_end) {
  if (LiteralSearches()) return {FirstEventInOrder(ring, sequence, 0), std::nullopt, {}};
  return FirstEventByProbing(ring, sequence, neighbour_end);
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

// Whether the end of the march that ended ring k's calibration is known: a probe ran it to its
// end without a failure. The same march on the state would end the same (its end does not
// depend on what the fields held before it), unless a failure flag is already up on this
// thread, which would fail it there.
bool EndKnown(const CalibrationEvent& event, const Sequence& sequence) {
  return event.end && event.march <= sequence.Last() && std::fetestexcept(kFailingFlags) == 0;
}

// The state of ring k after its calibration ended at march `event`: that march's known end
// written, or the march run again on the state, where it fails if it failed. Returns what the
// march showed of passes 2 and 3 when its end was known.
IsothermEnds ApplyCalibration(CalcState& s, std::size_t k, const MarchRing& ring,
                              Sequence& sequence, const CalibrationEvent& event) {
  const CalculationStep step("the K2 calibration of ring", k);
  s.march_start_gas_temp[k] = s.reserve_zone_gas_temp[k];
  std::int32_t i = std::min(event.march, sequence.Last());
  if (EndKnown(event, sequence)) {
    s.k2_coefficient[k] = sequence.K2(i);
    s.march_start_gas_temp[k] = sequence.StartGasTemp(i);
    s.calibration_restarts[k] = i;
    StoreMarchEnd(*event.end, s, k);
    s.calibration_march_steps[k] = (i + 1) * event.end->step_count;
    return event.isotherms;
  }
  for (;;) {
    s.k2_coefficient[k] = sequence.K2(i);
    s.march_start_gas_temp[k] = sequence.StartGasTemp(i);
    s.calibration_restarts[k] = i;
    const MarchValues end =
        RunMarchOnState(s, k, ring, MarchPass::kCalibration, kCalibrationEndTemp);
    // Every march of a calibration takes the same steps: its end is a depth.
    s.calibration_march_steps[k] = (i + 1) * end.step_count;
    if (end.gas_temp >= ring.bottom_gas_temp) return {};
    if (i == sequence.Last()) ThrowRestartLimit(s, k);
    // A march that another thread took for the end did not end it here: the calling thread's
    // run decides, and the calibration goes on in order from there.
    i = std::min(FirstEventInOrder(ring, sequence, i + 1), sequence.Last());
  }
}

// The fast searches of the eight rings at once, a ring per worker; the state is then written
// ring by ring on the calling thread.
void CalibrateRingsSpread(CalcState& s, RingIsothermEnds& ends) {
  std::array<MarchRing, kRings> rings;
  std::array<Sequence, kRings> sequences;
  std::array<CalibrationEvent, kRings> events{};
  for (std::size_t k = 1; k <= kRings; ++k) {
    rings[k - 1] = LoadMarchRing(s, k);
    sequences[k - 1] = SequenceOf(rings[k - 1], s.k2_coefficient[k]);
  }
  std::atomic<std::size_t> next{0};
  RunWorkers([&](unsigned) {
    for (std::size_t j = next.fetch_add(1); j < kRings; j = next.fetch_add(1)) {
      events[j] = FirstEventByProbing(rings[j], sequences[j]);
    }
  });
  for (std::size_t k = 1; k <= kRings; ++k) {
    ends[k] = ApplyCalibration(s, k, rings[k - 1], sequences[k - 1], events[k - 1]);
  }
}

// Ring k alone on the calling thread, its probes guided by `neighbour_end`; returns the march
// that ended its calibration (the restarts it made).
std::int32_t CalibrateRingGuided(CalcState& s, std::size_t k,
                                 std::optional<std::int32_t> neighbour_end,
                                 RingIsothermEnds& ends) {
  const CalculationStep step("the K2 calibration of ring", k);
  const MarchRing ring = LoadMarchRing(s, k);
  Sequence sequence = SequenceOf(ring, s.k2_coefficient[k]);
  ends[k] = ApplyCalibration(s, k, ring, sequence, FirstEvent(ring, sequence, neighbour_end));
  return s.calibration_restarts[k];
}

// Rings k and k + 1 on the calling thread, their fast searches side by side, both guided by
// `neighbour_end`; the state is written ring k first, each ring's counts and its marches tried
// in order as CalibrateRing leaves them. A failure flagged before would fail ring k's first
// march: then one by one. Returns the march that ended ring k + 1's calibration.
std::int32_t CalibrateRingPair(CalcState& s, std::size_t k,
                               std::optional<std::int32_t> neighbour_end, RingIsothermEnds& ends) {
  if (std::fetestexcept(kFailingFlags) != 0) {
    CalibrateRingGuided(s, k, neighbour_end, ends);
    return CalibrateRingGuided(s, k + 1, neighbour_end, ends);
  }
  const MarchRing ring_a = LoadMarchRing(s, k);
  const MarchRing ring_b = LoadMarchRing(s, k + 1);
  Sequence sequence_a = SequenceOf(ring_a, s.k2_coefficient[k]);
  Sequence sequence_b = SequenceOf(ring_b, s.k2_coefficient[k + 1]);
  RingProbing a(ring_a, sequence_a, neighbour_end);
  RingProbing b(ring_b, sequence_b, neighbour_end);
  ProbeSideBySide(a, b);
  ends[k] = ApplyCalibration(s, k, ring_a, sequence_a, a.Event());
  ends[k + 1] = ApplyCalibration(s, k + 1, ring_b, sequence_b, b.Event());
  return s.calibration_restarts[k + 1];
}

// The fast searches on the calling thread: ring 1, rings 2 and 3, 4 and 5, 6 and 7 side by
// side, ring 8, each guided by the march that ended the calibration before it.
void CalibrateRingsInPairs(CalcState& s, RingIsothermEnds& ends) {
  std::int32_t neighbour_end = CalibrateRingGuided(s, 1, std::nullopt, ends);
  for (std::size_t k = 2; k + 1 <= kRings; k += 2) {
    neighbour_end = CalibrateRingPair(s, k, neighbour_end, ends);
  }
  CalibrateRingGuided(s, kRings, neighbour_end, ends);
}

}  // namespace

std::int32_t CalibrationRestartLimit(const MarchRing& ring) {
  return std::min(kMaxCalibrationRestarts, kMaxCalibrationSteps / CalibrationMarchSteps(ring) - 1);
}

void CalibrateRing(CalcState& s, std::size_t k) {
  RingIsothermEnds ends;
  CalibrateRingGuided(s, k, std::nullopt, ends);
}

RingIsothermEnds CalibrateRings(CalcState& s) {
  RingIsothermEnds ends;
  if (!RingParallelism()) {
    if (LiteralSearches()) {
      for (std::size_t k = 1; k <= kRings; ++k) CalibrateRing(s, k);
    } else {
      CalibrateRingsInPairs(s, ends);
    }
    return ends;
  }
  if (!LiteralSearches()) {
    CalibrateRingsSpread(s, ends);
    return ends;
  }
  std::array<RingSearch, kRings> searches;
  for (std::size_t k = 1; k <= kRings; ++k) {
    RingSearch& search = searches[k - 1];
    search.ring = LoadMarchRing(s, k);
    search.sequence = SequenceOf(search.ring, s.k2_coefficient[k]);
    search.sequence.ProduceAll();  // read by every worker
    search.first_event = search.sequence.Last() + 1;
  }
  SearchInParallel(searches);
  for (std::size_t k = 1; k <= kRings; ++k) {
    RingSearch& search = searches[k - 1];
    ApplyCalibration(s, k, search.ring, search.sequence,
                     {search.first_event.load(), std::nullopt, {}});
  }
  return ends;
}

}  // namespace cz
