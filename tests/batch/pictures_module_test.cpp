// The tool starts without Qt: a run that draws nothing loads neither Qt nor the pictures module,
// one that draws loads the module from beside the program, and a missing module fails only the
// runs that need it, naming the module.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QFile>

#include "batch/picture_path.h"
#include "export/format_choice.h"
#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

const std::string kSample = "2024-03-04.pzd";

// The shared objects the dynamic linker loaded, from its own account (LD_DEBUG=files) on
// standard error, dlopen included.
ToolRun RunTracingLoads(const std::vector<std::string>& arguments, const ScratchFolder& scratch) {
  ToolStreams streams;
  streams.environment = {{"LD_DEBUG", "files"}};
  return RunTool(arguments, scratch, {}, streams);
}

bool LoadedQt(const ToolRun& run) { return run.err.find("libQt6") != std::string::npos; }
bool LoadedModule(const ToolRun& run) {
  return run.err.find("libcz-batch-pictures.so") != std::string::npos;
}

struct LoadCase {
  std::string name;
  std::vector<std::string> arguments;  // "@" is replaced by a path in the scratch folder
  bool draws;
};

TEST(PicturesModule, OnlyARunThatDrawsLoadsQtAndTheModule) {
  const std::vector<LoadCase> cases = {
      {"version", {"--version"}, false},
      {"results text", {SamplePath(kSample)}, false},
      {"json and summary", {"--json", "@.json", "--summary", "@.csv", SamplePath(kSample)}, false},
      {"store", {"--store", "@.sqlite", SamplePath(kSample)}, false},
      {"output folder", {"--out-dir", "@", SamplePath(kSample)}, false},
      {"check", {"--check", "--json", "@.json", SamplePath(kSample)}, false},
      {"picture", {"--picture", "@.png", SamplePath(kSample)}, true},
      {"folder pictures", {"--out-dir", "@", "--pictures", SamplePath(kSample)}, true},
      {"trend", {"--trend", "@.svg", SamplePath(kSample)}, true},
      {"locale", {"--locale", "pl_PL", SamplePath(kSample)}, true},
  };
  for (const LoadCase& c : cases) {
    const ScratchFolder scratch;
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments) {
      arguments.push_back(a[0] == '@' ? (scratch / ("out" + a.substr(1))).string() : a);
    }
    const ToolRun run = RunTracingLoads(arguments, scratch);
    EXPECT_EQ(run.exit_code, 0) << c.name << "\n" << run.err.substr(0, 2000);
    EXPECT_EQ(LoadedQt(run), c.draws) << c.name;
    EXPECT_EQ(LoadedModule(run), c.draws) << c.name;
  }
}

// The program copied into a folder of its own, without the module beside it.
std::filesystem::path LoneCopy(const ScratchFolder& scratch) {
  std::filesystem::create_directories(scratch / "bin");
  const std::filesystem::path copy = scratch / "bin" / "cohesive-zone-batch";
  std::filesystem::copy_file(ToolPath(), copy);
  return copy;
}

TEST(PicturesModule, MissingFailsTheRunsThatDrawNamingIt) {
  const ScratchFolder scratch;
  ToolStreams streams;
  streams.program = LoneCopy(scratch).string();
  const std::string picture = (scratch / "out.png").string();
  const std::string trend = (scratch / "trend.svg").string();
  const std::vector<std::vector<std::string>> needing = {
      {"--picture", picture, SamplePath(kSample)},
      {"--out-dir", (scratch / "folder").string(), "--pictures", SamplePath(kSample)},
      {"--trend", trend, SamplePath(kSample)},
      {"--locale", "de_DE", SamplePath(kSample)},
      {"--charging", SamplePath("charging-programme.txt"), "--picture", picture,
       SamplePath(kSample)},
  };
  for (const std::vector<std::string>& arguments : needing) {
    const ToolRun run = RunTool(arguments, scratch, {}, streams);
    EXPECT_TRUE(run.exited) << arguments[0];
    EXPECT_EQ(run.exit_code, 2) << arguments[0];
    EXPECT_NE(run.err.find("cannot load the pictures module " + (scratch / "bin").string() +
                           "/../lib/cohesive-zone/modules/libcz-batch-pictures.so: "),
              std::string::npos)
        << arguments[0] << ": " << run.err;
    EXPECT_NE(run.err.find("cannot open shared object file"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << arguments[0] << ": nothing computed before it failed";
  }
  EXPECT_FALSE(std::filesystem::exists(picture));
  EXPECT_FALSE(std::filesystem::exists(trend));

  // A run that draws nothing is unaffected.
  const ToolRun alone = RunTool({SamplePath(kSample)}, scratch, {}, streams);
  const ToolRun installed = RunTool({SamplePath(kSample)}, scratch);
  EXPECT_EQ(alone.exit_code, 0) << alone.err;
  EXPECT_EQ(alone.out, installed.out);
  EXPECT_EQ(alone.err, installed.err);
}

// The options' check of a picture path without Qt agrees with the exports' format choice.
TEST(PicturesModule, PicturePathCheckAgreesWithTheFormatChoice) {
  const std::vector<std::string> paths = {
      "a.png",     "a.PNG",        "a.Pdf", "a.svg",     "dir.png/a", "a.png.txt",
      "a.txt.svg", ".png",         "a.",    "a",         "/",         "x/.svg",
      "a.pngx",    "a.jpg",        "ä.svg", "a.SVG ",    "",          "..png",
      "a/b/c.pdf", "a.p\xc3\xa9g", "dir/",  "C:\\a.png",
  };
  for (const std::string& path : paths) {
    const bool qt = PictureFormatOf(QFile::decodeName(QByteArray::fromStdString(path))).has_value();
    EXPECT_EQ(NamesPictureFormat(path), qt) << "'" << path << "'";
  }
}

}  // namespace
}  // namespace cz::testing
