// The one translation of a failed command into what the user is shown.

#include "run/failure_text.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "platform/floating_point.h"

namespace cz::testing {
namespace {

struct Case {
  const char* name;
  std::exception_ptr failure;
  FailureReport::Kind kind;
  std::string text;
  int exit_code;
};

TEST(DescribeFailureTest, EachFailureGetsItsKindAndText) {
  using Kind = FailureReport::Kind;
  const Case cases[] = {
      {"impossible probe data", std::make_exception_ptr(ProgramEnd(1)), Kind::kProgramEnded, "", 1},
      {"bound", std::make_exception_ptr(ConvergenceError("Iteracja nie jest zbieżna")),
       Kind::kBoundReached, "Iteracja nie jest zbieżna", 0},
      {"value being read", std::make_exception_ptr(InputOutputError("Invalid numeric input", 235)),
       Kind::kError, "Invalid numeric input (value 235 of 302)", 0},
      {"file not opened",
       std::make_exception_ptr(InputOutputError("The specified file was not found")), Kind::kError,
       "The specified file was not found", 0},
      {"floating point",
       std::make_exception_ptr(FloatingPointError(FloatingPointError::Kind::kDivisionByZero)),
       Kind::kError, "Floating point division by zero", 0},
      {"memory", std::make_exception_ptr(std::bad_alloc()), Kind::kError, "Out of memory", 0},
      {"not an exception", std::make_exception_ptr(42), Kind::kError,
       "The command ended with an unknown error", 0},
  };
  for (const Case& c : cases) {
    const FailureReport report = DescribeFailure(c.failure);
    EXPECT_EQ(report.kind, c.kind) << c.name;
    EXPECT_EQ(report.text, c.text) << c.name;
    EXPECT_EQ(report.exit_code, c.exit_code) << c.name;
  }
}

TEST(DescribeFailureTest, InsideACatchBlockDescribesTheCurrentException) {
  try {
    throw InputOutputError("File access denied");
  } catch (...) {
    EXPECT_EQ(DescribeCurrentFailure().text, "File access denied");
  }
}

}  // namespace
}  // namespace cz::testing
