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

// Sets every number of the state to 1 and every text to "x".
struct MarkEverything {
  void operator()(const char*, double& value) { value = 1.0; }
  void operator()(const char*, std::int32_t& value) { value = 1; }
  void operator()(const char*, std::string& text) { text = "x"; }
  template <class T, std::size_t N>
  void operator()(const char* name, Array1<T, N>& values) {
    for (auto& value : values) (*this)(name, value);
  }
};

// The fields whose numbers are not all zero.
std::set<std::string> FieldsNotZero() {
  std::set<std::string> names;
  VisitFields(state(), [&](const char* name, const auto& field) {
    NumberSum sum;
    sum(name, field);
    if (sum.total != 0.0) names.insert(name);
  });
  return names;
}

// What a load in the window starts from: the input block, the constants and the time of the
// load kept, everything a run computes (the values its protected statements keep among them)
// back to zero.
TEST(CalcState, ResettingTheCalculatedFieldsKeepsTheInputBlockAndTheConstants) {
  ResetState();
  VisitFields(state(), MarkEverything{});
  ResetCalculatedFields();
  EXPECT_EQ(FieldsNotZero(),
            (std::set<std::string>{"last_load_time", "data_file_name", "data_lines", "data_date",
                                   "ring_area", "throat_area", "ring_outer_radius",
                                   "reference_temp", "radius_shift"}));
  EXPECT_EQ(state().data_lines[301], 1.0);
  EXPECT_EQ(state().data_file_name, "x");
  EXPECT_EQ(state().trial_k[3], 0.0);
  EXPECT_EQ(state().k1_coefficient[3], 0.0);
  EXPECT_EQ(state().reserve_zone_level[8], 0.0);
  ResetState();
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
