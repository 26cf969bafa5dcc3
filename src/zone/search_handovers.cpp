#include "zone/search_handovers.h"

#include <atomic>

namespace cz {
namespace {

constexpr std::size_t kReasons = static_cast<std::size_t>(Handover::kCount);

struct Counters {
  std::atomic<std::uint64_t> upper{0};
  std::atomic<std::uint64_t> k2{0};
  std::array<std::atomic<std::uint64_t>, kReasons> handovers{};
};

Counters& counters() {
  static Counters c;
  return c;
}

constexpr std::array<const char*, kReasons> kNames = {
    "upper-flags-raised", "upper-probe-failed", "upper-not-monotone", "upper-no-stop",
    "k2-first-irregular", "k2-end-gas-fell",    "k2-probe-failed",    "k2-upper-irregular",
    "k2-start-raise",     "k2-no-end"};

}  // namespace

void CountUpperSearch() { counters().upper.fetch_add(1, std::memory_order_relaxed); }

void CountK2Search() { counters().k2.fetch_add(1, std::memory_order_relaxed); }

void CountHandover(Handover reason) {
  counters().handovers[static_cast<std::size_t>(reason)].fetch_add(1, std::memory_order_relaxed);
}

SearchCounts CurrentSearchCounts() {
  SearchCounts counts;
  counts.upper_searches = counters().upper.load();
  counts.k2_searches = counters().k2.load();
  for (std::size_t i = 0; i < kReasons; ++i) counts.handovers[i] = counters().handovers[i].load();
  return counts;
}

void ResetSearchCounts() {
  counters().upper = 0;
  counters().k2 = 0;
  for (auto& count : counters().handovers) count = 0;
}

std::string SearchCountsLine(const SearchCounts& counts) {
  std::string line = "searches: upper " + std::to_string(counts.upper_searches) + ", K2 " +
                     std::to_string(counts.k2_searches) + "; handovers:";
  bool any = false;
  for (std::size_t i = 0; i < kReasons; ++i) {
    if (counts.handovers[i] == 0) continue;
    line += std::string(any ? ", " : " ") + kNames[i] + " " + std::to_string(counts.handovers[i]);
    any = true;
  }
  if (!any) line += " none";
  return line;
}

}  // namespace cz
