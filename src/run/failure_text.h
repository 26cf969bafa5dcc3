#pragma once
// What the user is told when a command of the program fails: one translation of every failure
// a load or a run can end with, shared by the desktop window and the command line so that both
// show the same words for the same file.

#include <exception>
#include <string>

namespace cz {

// How a failed command ended, and what to show for it.
struct FailureReport {
  enum class Kind {
    kProgramEnded,  // the program was asked to end (impossible probe data): nothing more shown
    kBoundReached,  // a search, march or iteration reached its bound: its Polish text, "Uwaga!"
    kError,         // input/output, floating-point, memory and any other failure: an error box
  };
  Kind kind = Kind::kError;
  std::string text;   // the message (empty for kProgramEnded)
  int exit_code = 0;  // for kProgramEnded: the code the program ends with
};

// The report of `failure`. A data file that failed while being read names the value being
// read: "Invalid numeric input (value 235 of 302)".
FailureReport DescribeFailure(const std::exception_ptr& failure);

// The same for the exception being handled; call it inside a catch block.
inline FailureReport DescribeCurrentFailure() { return DescribeFailure(std::current_exception()); }

}  // namespace cz
