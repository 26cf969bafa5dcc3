#pragma once
// A charging programme for a rotating-chute top: the chute, the two materials' flow and heap
// properties, the stockline, and the batches with the chute angles and the rotations at each.
// The defaults are judgement, not any furnace's own values: each is marked "plant value needed"
// wherever it is shown, and a plant replaces them with its measured figures.

#include <string>
#include <vector>

namespace cz::charging {

inline constexpr const char* kPlantValueNeeded = "plant value needed";

enum class Material { kCoke, kOre };

// How the chute's bottom and its side wall add up to the normal force on the material: as the
// two components of one force (the default) or as two separate frictional contacts.
enum class NormalForce { kVector, kSum };

// One chute position: the angle from the vertical, degrees, and whole rotations at it.
struct ChutePosition {
  double angle_deg = 0.0;
  int rotations = 0;
};

// A batch of one material: the positions in the order the chute visits them.
struct Batch {
  std::string name;  // as in the [batch NAME] header
  Material material = Material::kCoke;
  std::vector<ChutePosition> positions;
  int source_line = 0;  // the header's line in the programme file, 0 when made in the program
};

// Flow and heap properties of one material.
struct MaterialProperties {
  double friction = 0.0;        // sliding friction coefficient on the chute liner
  double repose_inner_deg = 0;  // angle of repose of the heap's slope towards the axis
  double repose_outer_deg = 0;  // angle of repose of the heap's slope towards the wall
};

struct Programme {
  // The chute.
  double chute_length_m = 3.0;   // from the tilting point to the tip
  double tilt_height_m = 3.2;    // tilting point above the top of the throat
  double rotation_rpm = 8.0;     // chute rotation, revolutions per minute
  double entry_speed_m_s = 2.5;  // burden speed where it meets the chute
  NormalForce normal_force = NormalForce::kVector;
  MaterialProperties coke{0.40, 34.0, 34.0};
  MaterialProperties ore{0.45, 32.0, 32.0};
  // The stockline: depth below the top of the throat that the stock rod reads before a batch.
  double stockline_m = 1.5;
  double stock_rod_radius_m = 3.0;  // radius of the stock rod's measuring point
  std::vector<Batch> batches;
  std::vector<std::string> sequence;  // batch names in charging order; one charge

  const MaterialProperties& Properties(Material m) const {
    return m == Material::kCoke ? coke : ore;
  }
};

// The programme the window opens on when no sample is found, and the defaults of a new one:
// one coke and one ore batch over six positions, every figure a default of the list above.
Programme DefaultProgramme();

// The valid ranges of the positions.
inline constexpr double kMaxChuteAngleDeg = 70.0;
inline constexpr int kMinRotations = 1;
inline constexpr int kMaxRotations = 20;
// Bounds that keep one simulation within a fraction of a second: a real programme has a dozen
// positions a batch and a handful of batches a charge.
inline constexpr int kMaxPositionsPerBatch = 30;
inline constexpr int kMaxBatchesPerCharge = 12;

}  // namespace cz::charging
