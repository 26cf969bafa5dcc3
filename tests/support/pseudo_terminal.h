#pragma once
// A pseudo-terminal for the tests of what the programs do on a terminal: the far end reads what
// is written on the terminal, and the terminal itself is opened by its name. A machine without
// pseudo-terminals (a container without /dev/pts, say) cannot run those tests; they skip with
// the reason instead of failing (CZ_SKIP_WITHOUT_PSEUDO_TERMINAL).

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace cz::testing {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    far_end_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (far_end_ < 0) {
      problem_ = Failed("posix_openpt", errno);
    } else if (::grantpt(far_end_) != 0) {
      problem_ = Failed("grantpt", errno);
    } else if (::unlockpt(far_end_) != 0) {
      problem_ = Failed("unlockpt", errno);
    } else if (const char* name = ::ptsname(far_end_); name == nullptr) {
      problem_ = Failed("ptsname", errno);
    } else {
      // The terminal end must open too, or a test would fail for the machine's sake.
      const int terminal = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
      if (terminal < 0) {
        problem_ = Failed("open", errno) + " (" + name + ")";
      } else {
        ::close(terminal);
        name_ = name;
      }
    }
  }
  ~PseudoTerminal() {
    if (far_end_ >= 0) ::close(far_end_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Whether the machine gave a usable pseudo-terminal; if not, problem() says why.
  bool ok() const { return problem_.empty(); }
  // The call that failed and its error, e.g. "posix_openpt: No such file or directory".
  const std::string& problem() const { return problem_; }
  // The terminal's name, to open it by ("/dev/pts/3").
  const std::string& name() const { return name_; }
  // The far end: what is written on the terminal is read here.
  int far_end() const { return far_end_; }

 private:
  static std::string Failed(const char* call, int error) {
    return std::string(call) + ": " + std::strerror(error);
  }

  int far_end_ = -1;
  std::string name_;
  std::string problem_;
};

}  // namespace cz::testing

// Skips the running test, with the reason, when `terminal` (a PseudoTerminal) could not be had.
#define CZ_SKIP_WITHOUT_PSEUDO_TERMINAL(terminal)                                   \
  if (!(terminal).ok())                                                             \
  GTEST_SKIP() << "this machine gives no pseudo-terminal (" << (terminal).problem() \
               << "), so what happens on a terminal is not tested here"
