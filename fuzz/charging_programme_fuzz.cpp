// The charging-programme reader and the simulation on arbitrary text: each input is read as a
// programme file and, when it reads, simulated on a furnace of the built-in throat's size. It
// must end in a result, a ProgrammeError naming the line, or one of the simulation's own errors
// (the burden stopping or lifting on the chute, a stock rod beyond the wall, a heap or a path out
// of bounds); anything else (another exception, a crash, a sanitizer report, a hang) is a
// finding.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "charging/charging_simulation.h"
#include "charging/programme_file.h"

namespace {

cz::charging::ChargingFurnace Furnace() {
  cz::charging::ChargingFurnace f;
  f.wall_radius_m = 3.65;
  const double areas[8] = {0.229, 1.831, 3.662, 5.494, 7.325, 9.156, 10.987, 12.819};
  for (std::size_t k = 0; k < 8; ++k) f.ring_area_share[k] = areas[k] / 51.503;
  f.coke_mass_kg = 10000.0;
  f.coke_density = 500.0;
  f.ore_mass_kg = 40000.0;
  f.ore_density = 1750.0;
  return f;
}

[[noreturn]] void Finding(const std::string& text) {
  std::fprintf(stderr, "charging_programme_fuzz: %s\n", text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  cz::charging::Programme programme;
  try {
    programme = cz::charging::ParseProgramme(text, "fuzz.txt");
  } catch (const cz::charging::ProgrammeError& error) {
    if (std::string(error.what()).rfind("fuzz.txt", 0) != 0) Finding(error.what());
    return 0;
  } catch (const std::exception& error) {
    Finding(std::string("the reader threw ") + error.what());
  }
  try {
    const cz::charging::ChargingResult result =
        cz::charging::SimulateCharging(programme, Furnace());
    if (result.charges < 1 || result.charges > cz::charging::kMaxCharges) Finding("charge count");
  } catch (const std::runtime_error&) {     // ChuteError, a heap or a path out of bounds
  } catch (const std::invalid_argument&) {  // the stock rod beyond the wall
  }
  return 0;
}
