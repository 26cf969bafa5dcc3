// The index checks of the one-based arrays: an index outside 1..size ends the program with the
// name of the calculation-state field and the index, instead of reaching the next field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/calc_state.h"
#include "platform/array1.h"

namespace cz {
namespace {

class IndexCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CZ_INDEX_CHECKS) GTEST_SKIP() << "built with CZ_INDEX_CHECKS off";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ResetState();
  }
  void TearDown() override { ResetState(); }
};

struct OutOfRange {
  const char* what;
  std::function<void()> access;
  const char* message;  // a regular expression for standard error
};

TEST_F(IndexCheck, NamesTheArrayAndTheIndex) {
  CalcState& s = state();
  const OutOfRange cases[] = {
      {"a ring past the wall", [&] { s.h_co[9] = 1.0; }, "h_co\\[9\\], valid 1\\.\\.8"},
      {"ring 0 read", [&] { static_cast<void>(s.k2_coefficient[0]); },
       "k2_coefficient\\[0\\], valid 1\\.\\.8"},
      {"a ninth element past the top gas", [&] { s.probe_co[10] = 1.0; },
       "probe_co\\[10\\], valid 1\\.\\.9"},
      {"the line after the date", [&] { static_cast<void>(s.data_lines[302]); },
       "data_lines\\[302\\], valid 1\\.\\.301"},
      {"a count array", [&] { s.march_step_count[9] = 1; },
       "march_step_count\\[9\\], valid 1\\.\\.8"},
      {"a matrix row", [&] { s.lin_system[5][1] = 1.0; }, "lin_system\\[5\\], valid 1\\.\\.4"},
      {"a matrix column", [&] { s.lin_system[4][7] = 1.0; }, "lin_system\\[7\\], valid 1\\.\\.6"},
  };
  for (const OutOfRange& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(c.access(), c.message);
  }
}

TEST_F(IndexCheck, EveryIndexInsideTheArrayPasses) {
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) s.h_co[k] = static_cast<double>(k);
  for (std::size_t r = 1; r <= 4; ++r) {
    for (std::size_t c = 1; c <= 6; ++c) s.lin_system[r][c] = static_cast<double>(10 * r + c);
  }
  EXPECT_EQ(s.h_co[8], 8.0);
  EXPECT_EQ(s.lin_system[4][6], 46.0);
}

// A copied state or an array assigned from another keeps the name of the field it is in.
TEST_F(IndexCheck, CopiesAndAssignmentsKeepTheFieldsName) {
  CalcState& s = state();
  s.h_co[3] = 5.0;
  s.h_co2 = s.h_co;
  EXPECT_EQ(s.h_co2[3], 5.0);
  EXPECT_TRUE(s.h_co2 == s.h_co);  // equal values, different names
  EXPECT_DEATH(static_cast<void>(s.h_co2[9]), "h_co2\\[9\\]");

  const CalcState copy = s;
  EXPECT_DEATH(static_cast<void>(copy.ring_area[10]), "ring_area\\[10\\], valid 1\\.\\.9");
  ResetState();
  EXPECT_DEATH(static_cast<void>(state().h_co[9]), "h_co\\[9\\]");
}

TEST_F(IndexCheck, ALocalArrayIsCheckedToo) {
  Array1<double, 8> local{};
  EXPECT_DEATH(local[9] = 1.0, "\\(unnamed array\\)\\[9\\], valid 1\\.\\.8");
  Array1<double, 8> named("per_ring");
  EXPECT_DEATH(named[0] = 1.0, "per_ring\\[0\\]");
}

}  // namespace
}  // namespace cz
