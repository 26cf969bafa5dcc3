/*
 * Checks what stands on disk after an output is written, both when the write succeeds and when it
 * fails. A regular file is replaced whole or left as it was, with its permissions kept and links
 * followed; a FIFO, socket or device gets the bytes written into it and keeps its type.
 * WriteFileAtomically takes finished text and reports failure by throwing OutputError, while
 * SaveWholeFile lets a callback write and returns the callback's error text. Most tests end by
 * listing their scratch folder, so that a temporary file left behind would show.
 */
#include "export/whole_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <filesystem>
#include <string>

#include "export/file_contents.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

// The order of a directory iteration is unspecified, so the names are sorted before they are
// compared with a fixed list.
std::vector<std::string> Names(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WholeFileTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder / "a.txt";
  // The old text is 24 bytes and the new one 4, so overwriting in place without truncation would
  // leave a visible tail.
  WriteWholeFile(path, "old and longer contents\n");
  WriteFileAtomically(path, "new\n");
  EXPECT_EQ(ReadWholeFile(path), "new\n");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"a.txt"});
}

// A link to a regular file writes the file it points to (the batch's plan refuses a link to
// an input before anything runs); the link stays a link.
TEST(WholeFileTest, ALinkToARegularFileIsWrittenThroughToItsTarget) {
  ScratchFolder folder;
  // The target lies in another folder than its link, so the link's own folder must end with just
  // these two entries.
  std::filesystem::create_directory(folder / "kept");
  const std::string target = folder / "kept/state.json";
  WriteWholeFile(target, "old state\n");
  // 0640 differs from the 0644 that a new file gets under the common mask 022, so a target
  // recreated with default permissions would be noticed.
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  std::filesystem::create_symlink(target, folder / "link.json");
  WriteFileAtomically(folder / "link.json", "{}\n");
  // Renaming a new file onto the link's path would put a regular file in the link's place; the
  // next checks rule that out.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.json"));
  EXPECT_EQ(std::filesystem::read_symlink(folder / "link.json"), target);
  EXPECT_EQ(ReadWholeFile(target), "{}\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"kept", "link.json"}));
}

TEST(WholeFileTest, FailuresNameThePathAndLeaveNothing) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "sub");
  // Three ways to fail: a parent folder that does not exist, a path that is itself a folder, and
  // the folder's own "." entry.
  for (const std::string path : {folder / "no/such/folder/a.txt", folder / "sub", folder / "."}) {
    try {
      WriteFileAtomically(path, "text");
      FAIL() << path;
    } catch (const OutputError& error) {
      // A search from the end that may start no later than position 0 matches a prefix only, so
      // the message must begin with the path.
      EXPECT_EQ(std::string(error.what()).rfind(path + ": cannot write", 0), 0u) << error.what();
    }
  }
  EXPECT_EQ(Names(folder), std::vector<std::string>{"sub"});
  EXPECT_TRUE(std::filesystem::is_empty(folder / "sub"));
}

TEST(WholeFileTest, NewFilesFollowTheCreationMask) {
  ScratchFolder folder;
  // umask can be read only by setting it, so it is set to 0 and put back at once; it belongs to
  // the whole process.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  WriteFileAtomically(folder / "a.txt", "text");
  const auto permissions = std::filesystem::status(folder / "a.txt").permissions();
  // With a mask of 022 this expects 0666 & ~022 = 0644.
  EXPECT_EQ(static_cast<mode_t>(permissions), static_cast<mode_t>(0666 & ~mask));
}

TEST(WholeFileTest, AReplacedFileKeepsItsPermissions) {
  ScratchFolder folder;
  const std::string path = folder / "shared.txt";
  // Two different modes, since one fixed default could match one of them by chance but not both.
  // The second round starts on the file the first one left.
  for (const auto mode : {std::filesystem::perms(0640), std::filesystem::perms(0604)}) {
    WriteWholeFile(path, "old\n");
    std::filesystem::permissions(path, mode);
    WriteFileAtomically(path, "new\n");
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
    EXPECT_EQ(ReadWholeFile(path), "new\n");
  }
}

// A writer that fails midway (here: the picture cannot be encoded) leaves the old file whole.
TEST(WholeFileTest, AFailedWriteLeavesTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder / "chart.png";
  WriteWholeFile(path, "the old chart");
  const QString error = SaveWholeFile(QString::fromStdString(path), [](QIODevice& file) {
    // These bytes go out before the failure is reported, so the test would catch a writer that had
    // already touched the old file.
    file.write("half of a new ch");
    return QStringLiteral("the chart cannot be encoded");
  });
  // The text returned by the callback comes back unchanged, with no path added.
  EXPECT_EQ(error.toStdString(), "the chart cannot be encoded");
  EXPECT_EQ(ReadWholeFile(path), "the old chart");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"chart.png"});
}

// A failed write through a link leaves the link and the file it points to as they were.
TEST(WholeFileTest, AFailedWriteOverALinkLeavesTheLink) {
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
  // Link and target share this folder, so a temporary file left beside either would appear here.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"link.json", "target.pzd"}));
}

// Paths that are no regular file get the bytes written into them: the FIFO's reader and the
// socket's listener receive them, a device (reached directly or by a link) stays a device.
class SpecialOutputTest : public ::testing::Test {
 protected:
  static constexpr const char* kBytes = "file,data_date\nsample.pzd,2023-11-05 08:15\n";

  // Everything left to read on `fd` until its writer has gone.
  static std::string Drain(int fd) {
    // read gives 0 once the data is used up and the last writer has closed, which ends the loop;
    // an error, -1, ends it too.
    std::string received;
    char buffer[256];
    for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(count));
    }
    return received;
  }

  // Accepts one connection on the listening socket and reads it to its end.
  std::thread ReadSocket(int listener, std::string& received) {
    // The thread fills the caller's string through a reference, so the caller must join it before
    // reading the string or letting it go.
    return std::thread([listener, &received] {
      const int connection = ::accept(listener, nullptr, nullptr);
      received = Drain(connection);
      ::close(connection);
    });
  }

  ScratchFolder folder_;
};

TEST_F(SpecialOutputTest, AFifoIsWrittenIntoForItsReader) {
  const std::string fifo = folder_ / "summary.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader has the FIFO open and waits for what comes (the bytes fit in its buffer).
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // One thread writes and then reads. That works because the 43 bytes wait in the FIFO's buffer
  // while the reader's end stays open.
  WriteFileAtomically(fifo, kBytes);
  EXPECT_EQ(Drain(reader), kBytes);
  ::close(reader);
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"summary.csv"});
}

// An ordinary open for writing blocks until a reader comes, so this test would hang if the writer
// waited.
TEST_F(SpecialOutputTest, AFifoWithoutAReaderIsAnErrorAndNoWait) {
  const std::string fifo = folder_ / "nobody.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  try {
    WriteFileAtomically(fifo, kBytes);
    FAIL() << "written";
  } catch (const OutputError& error) {
    EXPECT_EQ(std::string(error.what()), fifo + ": cannot write: no program is reading from it");
  }
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST_F(SpecialOutputTest, ASocketIsWrittenIntoForItsListener) {
  const std::string path = folder_ / "results.sock";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a fixed array; strictly less leaves room for the terminating zero, which the copy
  // below includes.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Listening starts before the thread does, so a connection made before accept is called waits in
  // the queue instead of being refused.
  ASSERT_EQ(::listen(listener, 1), 0);
  std::string received;
  std::thread reader = ReadSocket(listener, received);
  WriteFileAtomically(path, kBytes);
  // Joining first makes the text complete: the thread ends when the writer has closed its
  // connection.
  reader.join();
  ::close(listener);
  EXPECT_EQ(received, kBytes);
  EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::socket);
}

TEST_F(SpecialOutputTest, ALinkToADeviceStaysALinkAndTheDeviceADevice) {
  std::filesystem::create_symlink("/dev/null", folder_ / "null.json");
  WriteFileAtomically(folder_ / "null.json", kBytes);
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "null.json"));
  // status follows links, so the device itself is checked: a write that replaced the link's target
  // would have left a regular file there.
  EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"null.json"});
}

// Here the path is the device node itself, with no link between, so a rename over it would turn it
// into a regular file.
TEST_F(SpecialOutputTest, ADeviceNodeStaysADevice) {
  const std::string device = folder_ / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a device node here (" << std::strerror(errno)
                 << "); making one needs root";
  }
  WriteFileAtomically(device, kBytes);
  EXPECT_EQ(std::filesystem::status(device).type(), std::filesystem::file_type::character);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"null"});
}

}  // namespace
}  // namespace cz::testing
