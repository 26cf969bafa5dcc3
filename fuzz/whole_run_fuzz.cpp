// A whole run on a mutated probe data file: the load, the Run button's steps (the three stages,
// the warnings, the level caps, both pictures on a small image, the coke windows) and the
// results text, through the run sequence with a view that records.
//
// Every input must end in one of the outcomes the tool knows (outcome_checks.h): a completed
// run, the end of the program on impossible probe data, a floating-point error, a search that
// reached its bound, or an input/output error of the load. Any other exception, a crash, a
// sanitizer report or a hang is a finding.
//
// Inputs are data files. Besides libFuzzer's byte mutations, a structured mutator reads the
// 302 numbers of an input and perturbs a few of them, within plausible ranges and far beyond
// (zero, sign changes, powers of ten, the extremes of the double range, equal probe values),
// and writes the file back, so that most mutants get past the reader into the stages; crossing
// two inputs takes each of the 302 values from one or the other.

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "input_file.h"
#include "outcome_checks.h"

namespace {

constexpr int kValueCount = 302;  // 301 data lines and the date
constexpr QSize kPictureSize{160, 130};

// --- The structured mutator ------------------------------------------------------------------

// The 302 values of an input written by the reading rule's simple form (one number a line);
// nullopt when the input is not such a file, which leaves it to the byte mutations.
std::optional<std::vector<double>> ValuesOf(const std::uint8_t* data, std::size_t size) {
  std::vector<double> values;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t begin = 0;
  while (values.size() < kValueCount && begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;  // a blank line holds no value
    char* after = nullptr;
    const double value = std::strtod(line.c_str() + first, &after);
    if (after == line.c_str() + first || !std::isfinite(value)) return std::nullopt;
    values.push_back(value);
  }
  if (values.size() != kValueCount) return std::nullopt;
  return values;
}

std::string TextOf(const std::vector<double>& values) {
  std::string text;
  char number[40];
  for (double value : values) {
    std::snprintf(number, sizeof number, "%.17g\r\n", value);
    text += number;
  }
  return text;
}

double Finite(double value) {
  constexpr double kMax = std::numeric_limits<double>::max();
  if (std::isnan(value)) return 0.0;
  return std::clamp(value, -kMax, kMax);
}

// One perturbation of value `index` (0-based) of `values`.
void Perturb(std::vector<double>& values, std::size_t index, std::minstd_rand& random) {
  double& value = values[index];
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  static constexpr double kFactors[] = {-1.0, 0.0, 0.5, 0.9, 0.99, 1.01, 1.1, 2.0, 10.0, 1e3, 1e-3};
  static constexpr double kExtremes[] = {0.0,
                                         1.0,
                                         100.0,
                                         -1.0,
                                         1e-308,
                                         4.9e-324,
                                         1e308,
                                         -1e308,
                                         1e15,
                                         1000.0,
                                         1020.0,
                                         21.0,
                                         1.7976931348623157e308};
  switch (random() % 7) {
    case 0:
      value = Finite(value * kFactors[random() % std::size(kFactors)]);
      break;
    case 1:  // a plausible percentage or temperature
      value = uniform(-10.0, 110.0);
      break;
    case 2:
      value = Finite(value * uniform(0.0, 2.0));
      break;
    case 3:
      value = kExtremes[random() % std::size(kExtremes)];
      break;
    case 4:  // another line's value
      value = values[random() % values.size()];
      break;
    case 5: {  // the eight probe points of one measurement equal (CO, CO2, H2, temperature)
      static constexpr std::size_t kProbeBlocks[] = {213, 222, 231, 240};
      const std::size_t first = kProbeBlocks[random() % std::size(kProbeBlocks)] - 1;
      std::fill(values.begin() + first, values.begin() + first + 8, values[first + random() % 8]);
      break;
    }
    default:
      value = uniform(0.0, 2000.0);
      break;
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
  std::minstd_rand random(seed);
  if (random() % 4 != 0) {
    if (std::optional<std::vector<double>> values = ValuesOf(data, size)) {
      const int changes = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < changes; ++i) Perturb(*values, random() % values->size(), random);
      const std::string text = TextOf(*values);
      if (text.size() <= max_size) {
        std::memcpy(data, text.data(), text.size());
        return text.size();
      }
    }
  }
  return LLVMFuzzerMutate(data, size, max_size);
}

// Crossing two data files takes each value from one or the other.
extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, std::size_t size1,
                                                 const std::uint8_t* data2, std::size_t size2,
                                                 std::uint8_t* out, std::size_t max_out_size,
                                                 unsigned int seed) {
  std::minstd_rand random(seed);
  std::optional<std::vector<double>> first = ValuesOf(data1, size1);
  const std::optional<std::vector<double>> second = ValuesOf(data2, size2);
  if (first && second) {
    for (std::size_t i = 0; i < first->size(); ++i) {
      if (random() % 2 != 0) (*first)[i] = (*second)[i];
    }
    const std::string text = TextOf(*first);
    if (text.size() <= max_out_size) {
      std::memcpy(out, text.data(), text.size());
      return text.size();
    }
  }
  // Not both data files of the simple form: the head of one and the tail of the other.
  const std::size_t head = size1 == 0 ? 0 : random() % (size1 + 1);
  const std::size_t tail_start = size2 == 0 ? 0 : random() % (size2 + 1);
  const std::size_t size = std::min(max_out_size, head + (size2 - tail_start));
  const std::size_t from_first = std::min(head, size);
  std::memcpy(out, data1, from_first);
  std::memcpy(out + from_first, data2 + tail_start, size - from_first);
  return size;
}

namespace {
// Text drawing needs the font database. Never destroyed: at exit, Qt's own globals may be gone.
QGuiApplication* g_application = nullptr;
int g_argc = 1;
char g_name[] = "whole_run_fuzz";
char* g_argv[] = {g_name, nullptr};
std::string g_input_path;  // named after a date, as the probe data files are
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  g_application = new QGuiApplication(g_argc, g_argv);
  g_input_path = cz::fuzzing::MakeInputPath("2023-11-05.pzd");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cz::fuzzing::WriteInput(g_input_path, data, size);
  const cz::fuzzing::Checked checked = cz::fuzzing::CheckWholeRun(g_input_path, kPictureSize);
  if (!checked.fault.empty()) {
    cz::fuzzing::Finding("whole_run_fuzz", checked.outcome + ": " + checked.fault);
  }
  return 0;
}
