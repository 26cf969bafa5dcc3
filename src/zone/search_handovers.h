#pragma once
// How often the fast searches handed a search back to the literal loop, and why: the figures
// that show how far the bisection's assumptions hold on a set of files. Counted per process,
// from every thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace cz {

enum class Handover : std::size_t {
  // Upper zone (alfa and K1): the search runs literally from its start.
  kUpperFlagsRaised,  // a failure raised before the first pass (the probe gas water
                      // equivalent, for a probe temperature of 0)
  kUpperProbeFailed,  // a probe pass raised a floating-point failure
  kUpperNotMonotone,  // the probes' trial gas temperatures do not fall with the index
  kUpperNoStop,       // no candidate down to the last one above 0 stops the search
  // Lower zone (K2 calibration of a ring).
  kK2FirstIrregular,  // march 0 irregular: literal from march 0
  kK2EndGasFell,      // a regular short march's end gas fell > 1 degC: literal from march 0
  kK2ProbeFailed,     // a probed march failed: literal from the last regular short march
  kK2UpperIrregular,  // the first march past the bracket irregular: literal from the last
                      // regular short march
  kK2StartRaise,      // the bracket reached K2 > 10000: literal from the first such march
  kK2NoEnd,           // every probe up to the restart limit short: literal from the last one
  kCount
};

// Fast searches run, and handovers by reason.
struct SearchCounts {
  std::uint64_t upper_searches = 0;
  std::uint64_t k2_searches = 0;
  std::array<std::uint64_t, static_cast<std::size_t>(Handover::kCount)> handovers{};
};

void CountUpperSearch();
void CountK2Search();
void CountHandover(Handover reason);
SearchCounts CurrentSearchCounts();
void ResetSearchCounts();

// One line: "searches: upper N, K2 N; handovers: name N, ..." (only the reasons that occurred).
std::string SearchCountsLine(const SearchCounts& counts);

}  // namespace cz
