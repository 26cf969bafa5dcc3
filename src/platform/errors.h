#pragma once
// Failures that abandon a command, other than the floating-point ones (floating_point.h).

#include <stdexcept>
#include <string>

namespace cz {

// Title of every warning box of the system.
inline constexpr const char* kWarningTitle = "Uwaga!";

// A data file that cannot be opened or read ("The specified file was not found",
// "File access denied", "Invalid numeric input").
class InputOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A search, march or iteration that reached its bound without converging. The text is the
// Polish warning shown under "Uwaga!"; the run is abandoned, the program goes on.
class ConvergenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown after the user-interface layer was asked to end the program (impossible probe data).
// A desktop program has ended before this is thrown; a command line or a test that keeps its
// process catches it and reports the exit code.
class ProgramEnd : public std::exception {
 public:
  explicit ProgramEnd(int exit_code) : exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }
  const char* what() const noexcept override { return "program ended"; }

 private:
  int exit_code_;
};

}  // namespace cz
