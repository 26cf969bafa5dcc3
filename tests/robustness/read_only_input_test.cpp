// Inputs are only ever read: a run leaves a read-only input byte for byte as it was, with the
// same modification time and mode, and the programs open it for reading only. The kernel's
// file events tell how the file was opened: a file opened for writing is closed with
// IN_CLOSE_WRITE even when nothing was written, whoever the user (root too).

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/calc_state.h"
#include "data/data_file.h"
#include "support/probe_files.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;

// The events on one file from the watch's start until Collect().
class FileEvents {
 public:
  explicit FileEvents(const fs::path& file) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) {
      watch_ = ::inotify_add_watch(fd_, file.c_str(),
                                   IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                                       IN_CLOSE_NOWRITE | IN_DELETE_SELF | IN_MOVE_SELF);
    }
  }
  ~FileEvents() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileEvents(const FileEvents&) = delete;
  FileEvents& operator=(const FileEvents&) = delete;

  bool watching() const { return fd_ >= 0 && watch_ >= 0; }

  // The union of the event masks seen so far.
  std::uint32_t Collect() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t count = ::read(fd_, buffer, sizeof buffer);
      if (count <= 0) break;
      for (ssize_t offset = 0; offset < count;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        seen_ |= event->mask;
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return seen_;
  }

 private:
  int fd_ = -1;
  int watch_ = -1;
  std::uint32_t seen_ = 0;
};

constexpr std::uint32_t kWritingEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

struct FileMark {
  std::string bytes;
  timespec modified{};
  mode_t mode = 0;
};

FileMark MarkOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0);
  return {ReadWholeFile(file), status.st_mtim, status.st_mode};
}

void ExpectUnchanged(const FileMark& before, const fs::path& file) {
  const FileMark after = MarkOf(file);
  EXPECT_TRUE(after.bytes == before.bytes) << "the input's bytes changed";
  EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
  EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec);
  EXPECT_EQ(after.mode, before.mode);
}

// A read-only copy of the sample in a folder of its own.
class ReadOnlyInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(scratch_ / "in");
    fs::create_directory(scratch_ / "out");
    WriteWholeFile(input(), SampleBytes());
    fs::permissions(
        input(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);  // 0444
    before_ = MarkOf(input());
  }

  fs::path input() const { return scratch_ / "in" / kSampleName; }
  fs::path in() const { return scratch_ / "in"; }
  fs::path out() const { return scratch_ / "out"; }

  ScratchFolder scratch_;
  FileMark before_;
};

class ToolOnReadOnlyInput : public ReadOnlyInput,
                            public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ToolOnReadOnlyInput, LeavesItAsItWasAndOpensItForReadingOnly) {
  FileEvents events(input());
  ASSERT_TRUE(events.watching()) << "no file events: " << std::strerror(errno);
  std::vector<std::string> arguments = GetParam();
  arguments.push_back(kSampleName);
  const ToolRun result = RunTool(arguments, out(), in());
  const std::uint32_t seen = events.Collect();

  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(seen & IN_OPEN, 0u) << "the tool never opened its input";
  EXPECT_NE(seen & IN_CLOSE_NOWRITE, 0u);
  EXPECT_EQ(seen & kWritingEvents, 0u) << "event mask " << std::hex << seen;
  ExpectUnchanged(before_, input());
  EXPECT_EQ(FolderNames(in()), std::vector<std::string>{kSampleName});
}

INSTANTIATE_TEST_SUITE_P(Runs, ToolOnReadOnlyInput,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"--check"},
                                           // outputs beside the input's folder
                                           std::vector<std::string>{"--json", "../out/run.json",
                                                                    "--picture", "../out/run.png"},
                                           std::vector<std::string>{"--out-dir", "../out",
                                                                    "--pictures", "--summary",
                                                                    "../out/summary.csv"}));

// The desktop program's two reads (a chosen probe data file, and input.dat at start-up) share
// the reader; both open for reading only.
TEST_F(ReadOnlyInput, ProbeFileLoadOpensForReadingOnly) {
  FileEvents events(input());
  ASSERT_TRUE(events.watching());
  ResetState();
  LoadProbeDataFile(input().string());
  const std::uint32_t seen = events.Collect();
  EXPECT_NE(seen & IN_OPEN, 0u);
  EXPECT_EQ(seen & kWritingEvents, 0u) << "event mask " << std::hex << seen;
  ExpectUnchanged(before_, input());
}

TEST_F(ReadOnlyInput, StartupReadOpensForReadingOnly) {
  const fs::path startup_file = in() / "input.dat";
  fs::copy_file(input(), startup_file);
  fs::permissions(startup_file,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const FileMark before = MarkOf(startup_file);
  FileEvents events(startup_file);
  ASSERT_TRUE(events.watching());
  const fs::path saved = fs::current_path();
  fs::current_path(in());
  ResetState();
  MonthNames months;
  months.fill("month");
  ReadStartupDataFile(months);
  fs::current_path(saved);
  const std::uint32_t seen = events.Collect();
  EXPECT_NE(seen & IN_OPEN, 0u);
  EXPECT_EQ(seen & kWritingEvents, 0u) << "event mask " << std::hex << seen;
  ExpectUnchanged(before, startup_file);
}

}  // namespace
}  // namespace cz::testing
