#pragma once
// Failures that abandon a command, other than the floating-point ones (floating_point.h).

#include <stdexcept>
#include <string>

namespace cz {

// Title of every warning box of the system.
inline constexpr const char* kWarningTitle = "Uwaga!";

// A data file that cannot be opened or read ("The specified file was not found",
// "File access denied", "Invalid numeric input"). what() is the fixed text alone; the number
// of the value being read (1 to 302, counted from 1) says where a reading failed, 0 when the
// file could not be opened at all.
class InputOutputError : public std::runtime_error {
 public:
  explicit InputOutputError(const std::string& text, int value_number = 0)
      : std::runtime_error(text), value_number_(value_number) {}
  int value_number() const { return value_number_; }

 private:
  int value_number_;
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
