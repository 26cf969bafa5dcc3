// Placeholder until the command line is built.
#include "batch/command_line.h"

#include <cstdio>

namespace cz {
int RunCommandLine(int, char**) {
  std::fputs("cohesive-zone-batch: not built yet\n", stderr);
  return 2;
}
}  // namespace cz
