#include "zone/search_mode.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace cz {
namespace {

bool LiteralFromEnvironment() {
  const char* value = std::getenv("CZ_LITERAL_SEARCHES");
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

std::atomic<bool>& Literal() {
  static std::atomic<bool> literal{LiteralFromEnvironment()};
  return literal;
}

}  // namespace

void SetLiteralSearches(bool on) { Literal().store(on, std::memory_order_relaxed); }

bool LiteralSearches() { return Literal().load(std::memory_order_relaxed); }

}  // namespace cz
