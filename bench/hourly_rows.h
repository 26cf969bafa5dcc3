#pragma once
// Rows of an archive as a furnace decade gives them, for the benchmarks of the archive, its
// chart and its window, without running anything.

#include <string>
#include <vector>

#include "archive/archive_row.h"

namespace cz::bench {

// Rows of `points` completed files an hour apart, as a furnace decade gives them: zone top and
// window count varied, flat zones among them, a warning every 97 files.
inline std::vector<ArchiveRow> HourlyRows(std::size_t points) {
  std::vector<ArchiveRow> rows(points);
  for (std::size_t i = 0; i < points; ++i) {
    ArchiveRow& row = rows[i];
    row.run.path = "archive-" + std::to_string(i) + ".pzd";
    row.run.loaded = row.run.completed = true;
    row.date = row.run.data_date = 45235.0 + static_cast<double>(i) / 24.0;
    row.run.headline = {11.0 + static_cast<double>(i % 29) * 0.2,
                        24.9,
                        13.0,
                        static_cast<int>(i % 13) - 1,
                        50.0 + static_cast<double>(i % 17),
                        9.9,
                        21.6,
                        2316.0,
                        4558.0};
    if (i % 97 == 0) row.run.outcome = Outcome::kWarning;
  }
  return rows;
}

}  // namespace cz::bench
