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

// A scratch folder is cleared as it stands: a link in it goes, and what it points to outside
// keeps its permissions (as /dev/null, which a test above links to, keeps 0666).
TEST(ScratchFolderTest, ClearingLeavesWhatItsLinksPointToAsItWas) {
  ScratchFolder outside;
  const std::filesystem::path target = outside / "kept.txt";
  WriteWholeFile(target, "kept");
  std::filesystem::permissions(target, std::filesystem::perms(0600));
  std::filesystem::path linked;
  {
    ScratchFolder folder;
    linked = folder / "link.txt";
    std::filesystem::create_symlink(target, linked);
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(linked)));
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0600));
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
