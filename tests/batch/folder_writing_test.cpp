// The output folder's files written on threads apart from the workers: the failures come back
// for the run whose files they are, the writes handed over all happen, and a file that cannot
// be written is named while the others of the batch are written whole.

#include "batch/folder_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/probe_files.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

TEST(FolderWriterTest, EachWriteGivesItsOwnResultAndAllHappen) {
  std::atomic<int> written{0};
  std::vector<std::future<std::string>> results;
  {
    FolderWriter writer(3, 2);  // fewer places than writes: Submit waits in turn
    for (int i = 0; i < 40; ++i) {
      results.push_back(writer.Submit([i, &written] {
        ++written;
        return i % 7 == 0 ? "file " + std::to_string(i) + ": cannot write\n" : std::string();
      }));
    }
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(results[i].get(),
                i % 7 == 0 ? "file " + std::to_string(i) + ": cannot write\n" : std::string());
    }
    // Handed over but never asked for: the writer still does them before it goes.
    for (int i = 0; i < 10; ++i) {
      writer.Submit([&written] {
        ++written;
        return std::string();
      });
    }
  }
  EXPECT_EQ(written, 50);
}

TEST(FolderWriterTest, WhatAWriteThrowsComesBackThroughItsResult) {
  FolderWriter writer(1, 1);
  std::future<std::string> failed =
      writer.Submit([]() -> std::string { throw std::runtime_error("no memory left"); });
  std::future<std::string> next = writer.Submit([] { return std::string("after"); });
  EXPECT_THROW(failed.get(), std::runtime_error);
  EXPECT_EQ(next.get(), "after");
}

TEST(FolderWriterTest, AWriterWithoutThreadsTakesNothing) {
  FolderWriter writer(0, 4);
  EXPECT_THROW(writer.Submit([] { return std::string(); }), std::logic_error);
}

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FolderWritingTest, AFileThatCannotBeWrittenIsNamedAndTheOthersAreWrittenWhole) {
  // A folder where a file's document should go cannot take it (root writes where permissions
  // say no, so the way is blocked by a folder of that name); with one worker and with several.
  for (const std::string jobs : {"1", "3"}) {
    SCOPED_TRACE("jobs " + jobs);
    ScratchFolder scratch;
    const std::string out = scratch / "out";
    std::vector<std::string> inputs;
    for (const char* name : {"a.pzd", "b.pzd", "c.pzd", "d.pzd"}) {
      inputs.push_back(WriteEditedSample(scratch, name, {}));
    }
    std::filesystem::create_directories(out + "/b.json");
    std::filesystem::create_directories(out + "/d.txt");
    std::vector<std::string> arguments = {"--jobs", jobs, "--out-dir", out};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    const ToolRun run = RunTool(arguments, scratch);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    // Beside the sample's own warning for each file, the two files that could not be written,
    // each named after its input, in input order.
    std::string failures;
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
      if (line.find(": Uwaga!: ") == std::string::npos) failures += line + "\n";
    }
    EXPECT_EQ(failures, inputs[1] + ": " + out +
                            "/b.json: cannot write: the path names a folder, not a file\n" +
                            inputs[3] + ": " + out +
                            "/d.txt: cannot write: the path names a folder, not a file\n");
    // Every other file is there whole, and no temporary file is left.
    EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"a.json", "a.txt", "b.json", "b.txt",
                                                      "c.json", "c.txt", "d.json", "d.txt"}));
    for (const char* name : {"a.json", "c.json", "d.json"}) {
      EXPECT_EQ(nlohmann::json::parse(ReadWholeFile(out + "/" + name))["exit_code"], 0) << name;
    }
    EXPECT_NE(ReadWholeFile(out + "/b.txt").find("Cohesive zone geometry:"), std::string::npos);
  }
}

TEST(FolderWritingTest, AnOutputFolderThatIsAFileIsRefusedBeforeAnyRun) {
  ScratchFolder scratch;
  const std::string out = scratch / "out";
  WriteWholeFile(out, "not a folder\n");
  const std::string input = WriteEditedSample(scratch, "a.pzd", {});
  const ToolRun run = RunTool({"--jobs", "3", "--out-dir", out, input}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find(out + ": cannot create the output folder"), std::string::npos) << run.err;
  EXPECT_EQ(ReadWholeFile(out), "not a folder\n");
}

}  // namespace
}  // namespace cz::testing
