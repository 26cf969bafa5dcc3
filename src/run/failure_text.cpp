#include "run/failure_text.h"

#include <new>
#include <utility>

#include "platform/errors.h"

namespace cz {
namespace {

constexpr int kValuesPerFile = 302;  // 301 values and the date

FailureReport Error(std::string text) { return {FailureReport::Kind::kError, std::move(text), 0}; }

}  // namespace

FailureReport DescribeFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ProgramEnd& end) {
    return {FailureReport::Kind::kProgramEnded, {}, end.exit_code()};
  } catch (const ConvergenceError& bound) {
    return {FailureReport::Kind::kBoundReached, bound.what(), 0};
  } catch (const InputOutputError& io) {
    std::string text = io.what();
    if (io.value_number() > 0) {
      text += " (value " + std::to_string(io.value_number()) + " of " +
              std::to_string(kValuesPerFile) + ")";
    }
    return Error(std::move(text));
  } catch (const std::bad_alloc&) {
    return Error("Out of memory");
  } catch (const std::exception& other) {
    // Floating-point errors and anything else that ends a command, in its own words.
    const std::string text = other.what();
    return Error(text.empty() ? "The command ended with an unknown error" : text);
  } catch (...) {
    return Error("The command ended with an unknown error");
  }
}

}  // namespace cz
