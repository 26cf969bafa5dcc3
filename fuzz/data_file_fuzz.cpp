// The data-file reader on arbitrary bytes: each input becomes a file, read as a probe data file
// is. It must end in a successful read or an InputOutputError with one of the reader's texts;
// anything else (another exception, a crash, a sanitizer report, a hang) is a finding.

#include <cstdint>
#include <string>

#include "input_file.h"
#include "outcome_checks.h"

namespace {
std::string g_input_path;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_input_path = cz::fuzzing::MakeInputPath("input.pzd");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cz::fuzzing::WriteInput(g_input_path, data, size);
  const cz::fuzzing::Checked checked = cz::fuzzing::CheckRead(g_input_path);
  if (!checked.fault.empty()) {
    cz::fuzzing::Finding("data_file_fuzz", checked.outcome + ": " + checked.fault);
  }
  return 0;
}
