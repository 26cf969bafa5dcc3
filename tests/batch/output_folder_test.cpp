#include "batch/output_folder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/tool_runner.h"

namespace cz::testing {
namespace {

// A run that draws no picture removes the stale one, but a device or a FIFO at the picture's
// path is no picture of an earlier batch.
TEST(OutputFolderTest, AStaleOutputThatIsNoRegularFileStays) {
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", folder / "null.png");
  RemoveStaleOutput(folder / "fifo.png");
  RemoveStaleOutput(folder / "null.png");
  EXPECT_EQ(std::filesystem::status(folder / "fifo.png").type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "null.png"));
  EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
}

TEST(OutputFolderTest, RemovingAStaleOutput) {
  ScratchFolder folder;
  WriteWholeFile(folder / "stale.txt", "old");
  RemoveStaleOutput(folder / "stale.txt");
  RemoveStaleOutput(folder / "never-there.txt");  // nothing to do, no failure
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(OutputFolderTest, OutputFolderIsCreatedWithItsParents) {
  ScratchFolder folder;
  CreateOutputFolder(folder / "a/b/c");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
  CreateOutputFolder(folder / "a/b/c");  // already there
  WriteWholeFile(folder / "file", "x");
  EXPECT_THROW(CreateOutputFolder(folder / "file"), OutputError);
}

}  // namespace
}  // namespace cz::testing
