#include "data/calc_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

namespace cz {
namespace {

// Sums every number of the state, whatever the field's shape.
struct NumberSum {
  double total = 0.0;
  void operator()(const char*, double value) { total += value; }
  void operator()(const char*, std::int32_t value) { total += value; }
  void operator()(const char*, const std::string& text) { total += text.size(); }
  template <class T, std::size_t N>
  void operator()(const char* name, const Array1<T, N>& values) {
    for (const auto& value : values) (*this)(name, value);
  }
};

TEST(CalcState, StartsAtZeroAndResetsToZero) {
  ResetState();
  NumberSum before;
  VisitFields(state(), before);
  EXPECT_EQ(before.total, 0.0);

  state().data_lines[301] = 7.0;
  state().lin_system[4][6] = 3.0;
  state().coke_window_count = -1;
  state().data_file_name = "x.pzd";
  ResetState();
  NumberSum after;
  VisitFields(state(), after);
  EXPECT_EQ(after.total, 0.0);
}

TEST(CalcState, EveryFieldHasOneUniqueName) {
  std::set<std::string> names;
  int count = 0;
  VisitFields(state(), [&](const char* name, const auto&) {
    names.insert(name);
    ++count;
  });
  EXPECT_EQ(static_cast<int>(names.size()), count);
  EXPECT_TRUE(names.count("point_carbon"));
  EXPECT_TRUE(names.count("reserve_zone_level"));
}

TEST(CalcState, ArraysCountFromOne) {
  ResetState();
  state().probe_temp[1] = 720.0;
  state().probe_temp[9] = 170.0;
  EXPECT_EQ(*state().probe_temp.begin(), 720.0);
  EXPECT_EQ(*(state().probe_temp.end() - 1), 170.0);
  ResetState();
}

}  // namespace
}  // namespace cz
