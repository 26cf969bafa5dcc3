// Placeholder until the desktop program is built.
#include "app/welkora1.h"

#include <cstdio>

namespace cz {
int RunDesktopProgram(int, char**) {
  std::fputs("cohesive-zone: not built yet\n", stderr);
  return 2;
}
}  // namespace cz
