#include "batch/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run/saved_file.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

std::vector<std::string> Names(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder / "a.txt";
  WriteWholeFile(path, "old and longer contents\n");
  WriteFileAtomically(path, "new\n");
  EXPECT_EQ(ReadWholeFile(path), "new\n");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"a.txt"});
}

TEST(AtomicFileTest, ALinkIsReplacedAndWhatItPointsToStays) {
  ScratchFolder folder;
  const std::string target = folder / "target.pzd";
  WriteWholeFile(target, "probe data\n");
  std::filesystem::create_symlink(target, folder / "link.json");
  WriteFileAtomically(folder / "link.json", "{}\n");
  EXPECT_EQ(ReadWholeFile(target), "probe data\n");
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "link.json"));
  EXPECT_EQ(ReadWholeFile(folder / "link.json"), "{}\n");
}

TEST(AtomicFileTest, FailuresNameThePathAndLeaveNothing) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "sub");
  for (const std::string path : {folder / "no/such/folder/a.txt", folder / "sub", folder / "."}) {
    try {
      WriteFileAtomically(path, "text");
      FAIL() << path;
    } catch (const OutputError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(path + ": cannot write", 0), 0u) << error.what();
    }
  }
  EXPECT_EQ(Names(folder), std::vector<std::string>{"sub"});
  EXPECT_TRUE(std::filesystem::is_empty(folder / "sub"));
}

TEST(AtomicFileTest, NewFilesFollowTheCreationMask) {
  ScratchFolder folder;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  WriteFileAtomically(folder / "a.txt", "text");
  const auto permissions = std::filesystem::status(folder / "a.txt").permissions();
  EXPECT_EQ(static_cast<mode_t>(permissions), static_cast<mode_t>(0666 & ~mask));
}

TEST(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
  ScratchFolder folder;
  const std::string path = folder / "shared.txt";
  for (const auto mode : {std::filesystem::perms(0640), std::filesystem::perms(0604)}) {
    WriteWholeFile(path, "old\n");
    std::filesystem::permissions(path, mode);
    WriteFileAtomically(path, "new\n");
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
    EXPECT_EQ(ReadWholeFile(path), "new\n");
  }
}

// A writer that fails midway (here: the picture cannot be encoded) leaves the old file whole.
TEST(AtomicFileTest, AFailedWriteLeavesTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder / "chart.png";
  WriteWholeFile(path, "the old chart");
  const QString error = SaveWholeFile(QString::fromStdString(path), [](QIODevice& file) {
    file.write("half of a new ch");
    return QStringLiteral("the chart cannot be encoded");
  });
  EXPECT_EQ(error.toStdString(), "the chart cannot be encoded");
  EXPECT_EQ(ReadWholeFile(path), "the old chart");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"chart.png"});
}

// A link at the output's path waits aside while the file is written: a failed write puts it
// back as it was, and nothing is written through it.
TEST(AtomicFileTest, AFailedWriteOverALinkLeavesTheLink) {
  ScratchFolder folder;
  const std::string target = folder / "target.pzd";
  WriteWholeFile(target, "probe data\n");
  std::filesystem::create_symlink(target, folder / "link.json");
  const QString error =
      SaveWholeFile(QString::fromStdString(folder / "link.json"), [](QIODevice& file) {
        file.write("{\"half");
        return QStringLiteral("the state cannot be written");
      });
  EXPECT_EQ(error.toStdString(), "the state cannot be written");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.json"));
  EXPECT_EQ(std::filesystem::read_symlink(folder / "link.json"), target);
  EXPECT_EQ(ReadWholeFile(target), "probe data\n");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"link.json", "target.pzd"}));
}

TEST(AtomicFileTest, RemovingAStaleOutput) {
  ScratchFolder folder;
  WriteWholeFile(folder / "stale.txt", "old");
  RemoveStaleOutput(folder / "stale.txt");
  RemoveStaleOutput(folder / "never-there.txt");  // nothing to do, no failure
  EXPECT_TRUE(Names(folder).empty());
}

TEST(AtomicFileTest, OutputFolderIsCreatedWithItsParents) {
  ScratchFolder folder;
  CreateOutputFolder(folder / "a/b/c");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
  CreateOutputFolder(folder / "a/b/c");  // already there
  WriteWholeFile(folder / "file", "x");
  EXPECT_THROW(CreateOutputFolder(folder / "file"), OutputError);
}

}  // namespace
}  // namespace cz::testing
