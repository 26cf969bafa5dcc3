// Placeholder until this unit is built; replaced by its implementation.
#include "data/data_file.h"
#include <stdexcept>

namespace cz {
void ReadDataFile(const std::string&) { throw std::logic_error("not built yet"); }
void SetBuiltInConstants() { throw std::logic_error("not built yet"); }
std::string LoadProbeDataFile(const std::string&) { throw std::logic_error("not built yet"); }
std::string ReadStartupDataFile(const MonthNames&) { throw std::logic_error("not built yet"); }
}  // namespace cz
