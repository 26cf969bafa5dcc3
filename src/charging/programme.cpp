#include "charging/programme.h"

namespace cz::charging {

Programme DefaultProgramme() {
  Programme p;
  p.batches = {
      {"C", Material::kCoke, {{38.0, 3}, {35.0, 3}, {32.0, 2}, {28.0, 2}, {24.0, 1}, {12.0, 1}}, 0},
      {"O", Material::kOre, {{38.0, 3}, {35.0, 3}, {32.0, 3}, {28.0, 2}, {24.0, 1}}, 0},
  };
  p.sequence = {"C", "O"};
  return p;
}

}  // namespace cz::charging
