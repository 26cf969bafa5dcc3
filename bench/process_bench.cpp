// The command-line tool as a whole process on one processor, as a plant's script starts it for
// each new probe data file: `--version` (the start-up alone), one file's results text, and one
// file with its picture (which loads the pictures module and Qt). Each iteration starts the
// built tool, pinned to the processor this benchmark runs on, and waits for it; the counter
// cpu_ms is the child's processor time (user and system) per run. And a furnace year on every
// processor, with its summary and with an output folder.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "furnace_year_store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kTool = CZ_BINARY_DIR "/bin/cohesive-zone-batch";
const std::string kSample = CZ_SOURCE_DIR "/samples/2024-03-04.pzd";

// The processor time of the children waited for so far, ms.
double ChildrenCpuMs() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs the tool with `arguments`, its standard output and error into a file; false when it
// could not be started or did not exit with 0 (or, with `files_may_fail`, with 1 or 2: a file
// of the batch with impossible data or another failure, which a furnace year holds).
bool RunTool(const std::vector<std::string>& arguments, const std::string& output,
             bool files_may_fail = false) {
  std::vector<std::string> texts = {kTool};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int started = ::posix_spawn(&child, kTool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  if (!WIFEXITED(status)) return false;
  const int code = WEXITSTATUS(status);
  return code == 0 || (files_may_fail && (code == 1 || code == 2));
}

// The processors this benchmark may run on, as it started (before a benchmark pinned it).
const cpu_set_t kStartProcessors = [] {
  cpu_set_t all;
  CPU_ZERO(&all);
  ::sched_getaffinity(0, sizeof all, &all);
  return all;
}();

void WholeProcess(benchmark::State& bench, const std::vector<std::string>& arguments) {
  // One processor, so that a single file's rings run one after the other as on a loaded
  // machine; the child inherits it.
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(static_cast<unsigned>(::sched_getcpu()), &one);
  ::sched_setaffinity(0, sizeof one, &one);
  const std::string output = (fs::temp_directory_path() / "cz-process-bench.out").string();
  const double cpu_before = ChildrenCpuMs();
  for (auto _ : bench) {
    if (!RunTool(arguments, output)) {
      bench.SkipWithError("the tool failed");
      break;
    }
  }
  bench.counters["cpu_ms"] =
      benchmark::Counter((ChildrenCpuMs() - cpu_before) / bench.iterations());
}

const std::string kPicture = (fs::temp_directory_path() / "cz-process-bench.png").string();

BENCHMARK_CAPTURE(WholeProcess, version, std::vector<std::string>{"--version"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeProcess, one_file, std::vector<std::string>{kSample})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeProcess, one_file_with_picture,
                  std::vector<std::string>{"--picture", kPicture, kSample})
    ->Unit(benchmark::kMillisecond);

// A furnace year of 8 760 hourly files (furnace_year_store.h) on every processor, as an engineer
// runs a year's archive: with the summary, and with every file's outputs written into a folder
// instead (each with the results texts on standard output, into a file). Some files of the year
// fail as they are meant to (bad data among the hours), so the batch exits with 2.
void FurnaceYearOnAllProcessors(benchmark::State& bench, bool out_dir) {
  // Every processor the benchmark started with, whatever a one-processor benchmark left.
  ::sched_setaffinity(0, sizeof kStartProcessors, &kStartProcessors);
  const std::string year = cz::bench::FurnaceYear();
  if (year.empty()) {
    bench.SkipWithError("the furnace year could not be generated");
    return;
  }
  const fs::path folder = fs::temp_directory_path() / "cz-process-bench-year-outputs";
  std::vector<std::string> arguments = {
      "--summary", (fs::temp_directory_path() / "cz-process-bench-year.csv").string()};
  if (out_dir) arguments = {"--out-dir", folder.string()};
  const std::vector<std::string> files = cz::ProbeFilesInFolder(year);
  arguments.insert(arguments.end(), files.begin(), files.end());
  const std::string output = (fs::temp_directory_path() / "cz-process-bench-year.out").string();
  const double cpu_before = ChildrenCpuMs();
  for (auto _ : bench) {
    bench.PauseTiming();
    fs::remove_all(folder);  // every run writes a folder of its own, as the first run does
    bench.ResumeTiming();
    if (!RunTool(arguments, output, true)) {
      bench.SkipWithError("the tool failed");
      break;
    }
  }
  bench.counters["cpu_s"] =
      benchmark::Counter((ChildrenCpuMs() - cpu_before) / 1e3 / bench.iterations());
  bench.counters["files"] = static_cast<double>(files.size());
}

BENCHMARK_CAPTURE(FurnaceYearOnAllProcessors, summary, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(FurnaceYearOnAllProcessors, out_dir, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
