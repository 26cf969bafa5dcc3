#pragma once
// Runs the built cohesive-zone-batch as a process of its own, in a chosen working folder, and
// keeps what it wrote to standard output and error and how it ended; and small helpers for the
// files and folders the tests give it.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/pseudo_terminal.h"

namespace cz::testing {

struct ToolRun {
  bool exited = false;  // false: ended by a signal (a crash)
  int exit_code = -1;   // -1 when the process did not exit normally
  std::string out;
  std::string err;
};

inline std::string ToolPath() { return std::string(CZ_BINARY_DIR) + "/bin/cohesive-zone-batch"; }

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// A fresh empty folder for one test, removed with everything in it when the object goes (also
// what a test made read-only).
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cz-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      // A link is removed as a link: what it points to (a device such as /dev/null, a file
      // outside the folder) keeps its permissions.
      if (entry.is_symlink(ignored)) continue;
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What the tool's standard streams are connected to, where a test chooses.
struct ToolStreams {
  std::optional<std::string> input;  // bytes fed to standard input through a pipe
  bool input_terminal = false;       // standard input a terminal (a pseudo-terminal)
  bool error_into_output = false;    // standard error to the same file as standard output
  std::vector<std::pair<std::string, std::string>> environment;  // set in the tool's process
  std::optional<rlim_t> file_size_limit;  // bytes a file may grow to (a disk that fills up)
  std::string program;  // the program to run; empty for cohesive-zone-batch (ToolPath())
};

// Writes `bytes` into the pipe `fd` until the reader stops reading (the pipe then breaks,
// which is no failure here) and closes it.
inline void FeedPipe(int fd, const std::string& bytes) {
  ::signal(SIGPIPE, SIG_IGN);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  ::close(fd);
}

// Runs the tool with `arguments` in `working_folder` (the test's own when empty); standard
// output and error go to files in `output_folder`, standard input is /dev/null unless
// `streams` says otherwise.
inline ToolRun RunTool(const std::vector<std::string>& arguments,
                       const std::filesystem::path& output_folder,
                       const std::filesystem::path& working_folder = {},
                       const ToolStreams& streams = {}) {
  const std::string out_path = (output_folder / ".tool-stdout").string();
  const std::string err_path = (output_folder / ".tool-stderr").string();
  std::vector<std::string> argv_texts = {streams.program.empty() ? ToolPath() : streams.program};
  argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argv_texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  int input_pipe[2] = {-1, -1};
  if (streams.input && ::pipe2(input_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  // Held open until the tool has ended, so that its standard input stays a terminal.
  std::optional<PseudoTerminal> terminal;
  std::string terminal_name;
  if (streams.input_terminal) {
    terminal.emplace();
    if (!terminal->ok()) {
      throw std::runtime_error("cannot open a pseudo-terminal: " + terminal->problem());
    }
    terminal_name = terminal->name();
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = streams.error_into_output
                        ? out
                        : ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = streams.input            ? input_pipe[0]
                   : streams.input_terminal ? ::open(terminal_name.c_str(), O_RDONLY | O_NOCTTY)
                                            : ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) ::_exit(127);
    if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    for (const auto& [name, value] : streams.environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (streams.file_size_limit) {
      // A write past the limit then fails with EFBIG instead of ending the process.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*streams.file_size_limit, *streams.file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    if (!working_folder.empty() && ::chdir(working_folder.c_str()) != 0) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (child < 0) throw std::runtime_error("cannot start the tool");
  if (streams.input) {
    ::close(input_pipe[0]);
    FeedPipe(input_pipe[1], *streams.input);
  }
  ToolRun run;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for the tool");
  }
  terminal.reset();
  run.exited = WIFEXITED(status);
  if (run.exited) run.exit_code = WEXITSTATUS(status);
  run.out = ReadWholeFile(out_path);
  if (!streams.error_into_output) run.err = ReadWholeFile(err_path);
  return run;
}

inline ToolRun RunTool(const std::vector<std::string>& arguments, const ScratchFolder& scratch,
                       const std::filesystem::path& working_folder = {},
                       const ToolStreams& streams = {}) {
  return RunTool(arguments, scratch.path(), working_folder, streams);
}

// The lines of a text, without their line ends; a last line without one counts too.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace cz::testing
