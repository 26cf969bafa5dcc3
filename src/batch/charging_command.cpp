#include "batch/charging_command.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "batch/charging_json.h"
#include "batch/pictures_module.h"
#include "batch/run_texts.h"
#include "batch/standard_streams.h"
#include "charging/furnace_inputs.h"
#include "charging/programme_file.h"
#include "charging/ring_comparison.h"
#include "export/whole_file.h"
#include "run/file_run.h"
#include "run/state_json.h"

namespace cz {
namespace {

constexpr const char* kProgramName = "cohesive-zone-batch: ";

void SayError(const std::string& text) { PrintMessage(kProgramName + text + "\n"); }

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Writes text to `path` ("-": standard output); false when it could not be written.
bool WriteOutput(const std::string& path, const std::string& bytes) {
  if (path == kStandardOutputPath) {
    PrintResults(bytes);
    return true;
  }
  try {
    WriteFileAtomically(path, bytes);
    return true;
  } catch (const OutputError& error) {
    SayError(error.what());
    return false;
  }
}

// The outputs of one simulation; false when one could not be written.
bool WriteOutputs(const BatchOptions& o, const charging::Programme& programme,
                  const charging::ChargingResult& result, const charging::RingComparison& c) {
  bool written = true;
  if (!o.quiet && o.json_path != kStandardOutputPath) {
    PrintResults(Lines(charging::ChargingTableLines(programme, result, c)));
  }
  if (o.json_path) {
    written = WriteOutput(
        *o.json_path, JsonText(ChargingJson(*o.charging_path, o.files[0], programme, result, c)));
  }
  if (o.picture_path) {
    const std::string png = Pictures().ChargingPicturePng(programme, result, o.picture_size.width,
                                                          o.picture_size.height);
    written = WriteOutput(*o.picture_path, png) && written;
  }
  return written;
}

}  // namespace

int RunChargingCommand(const BatchOptions& options) {
  charging::Programme programme;
  try {
    programme = charging::ReadProgrammeFile(*options.charging_path);
  } catch (const charging::ProgrammeError& error) {
    SayError(error.what());
    return 2;
  }
  FileRunSettings settings;
  settings.number_format = options.number_format;
  settings.keep_state = true;
  const FileRun run = RunProbeFile(options.files[0], settings);
  PrintMessage(MessageLines(run));
  if (!run.completed || !run.final_state) return run.exit_code();
  try {
    const charging::ChargingResult result =
        charging::SimulateCharging(programme, charging::FurnaceFromState(*run.final_state));
    if (!result.settled) {
      SayError(*options.charging_path + ": the burden surface did not settle within " +
               std::to_string(charging::kMaxCharges) + " charges; the last charge is shown");
    }
    const charging::RingComparison comparison =
        charging::CompareWithRun(result, run.final_state.get());
    if (!WriteOutputs(options, programme, result, comparison)) return 2;
  } catch (const std::exception& error) {  // ChuteError, a heap or a path out of bounds
    SayError(*options.charging_path + ": " + error.what());
    return 2;
  }
  std::fflush(stdout);
  return run.exit_code();
}

}  // namespace cz
