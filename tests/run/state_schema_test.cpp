// The schema of the JSON state is generated from the one field list: every key of the state
// has its description, with a unit and a meaning, and no description lacks its key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/calc_state.h"
#include "data/field_schema.h"
#include "run/state_json.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

TEST(StateSchemaTest, EveryStateKeyHasItsDescriptionAndNoneIsLeftOver) {
  const Json state = StateJson(CalcState{});
  const Json schema = SchemaJson();
  EXPECT_EQ(schema["format_version"], kStateFormatVersion);
  const Json& fields = schema["fields"];
  ASSERT_EQ(fields.size(), state.size());
  auto key = state.begin();
  for (const auto& [name, description] : fields.items()) {
    EXPECT_EQ(name, key.key());  // same order as the state
    for (const char* member : {"unit", "meaning", "stage", "shape"}) {
      ASSERT_TRUE(description.contains(member)) << name << " " << member;
      EXPECT_FALSE(description[member].get<std::string>().empty()) << name << " " << member;
    }
    ++key;
  }
}

// The shape says what the JSON holds: a scalar is no array, "array 1..N" has N elements, a
// matrix "1..R x 1..C" R rows of C.
TEST(StateSchemaTest, ShapeMatchesTheJsonValue) {
  const Json state = StateJson(CalcState{});
  for (const FieldDescription& field : FieldSchema()) {
    const Json& value = state.at(field.name);
    if (field.shape == "scalar") {
      EXPECT_FALSE(value.is_array()) << field.name;
    } else if (field.shape.starts_with("matrix")) {
      ASSERT_TRUE(value.is_array()) << field.name;
      EXPECT_EQ(value.size() * value[0].size(), field.elements) << field.name;
    } else {
      EXPECT_EQ(field.shape, "array 1.." + std::to_string(field.elements)) << field.name;
      ASSERT_TRUE(value.is_array()) << field.name;
      EXPECT_EQ(value.size(), field.elements) << field.name;
    }
  }
}

// Whole-number fields are counts and flags: their unit is the word "none". A number with a
// unit is a real.
TEST(StateSchemaTest, CountsAndFlagsHaveNoUnit) {
  const Json state = StateJson(CalcState{});
  for (const FieldDescription& field : FieldSchema()) {
    const Json& value = state.at(field.name);
    const Json& element = value.is_array() ? value[0] : value;
    if (element.is_number_integer()) {
      EXPECT_EQ(field.unit, "none") << field.name;
    }
  }
}

TEST(StateSchemaTest, FindsFieldsByName) {
  const FieldDescription* level = FindField("softening_level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->unit, "m");
  EXPECT_EQ(level->shape, "array 1..8");
  EXPECT_NE(level->stage.find("stage 3"), std::string::npos) << level->stage;
  EXPECT_EQ(FindField("no_such_field"), nullptr);
}

TEST(StateSchemaTest, StateReadsBackFromItsJson) {
  CalcState s;
  s.softening_level[3] = 17.25;
  s.coke_window_count = -1;
  s.flame_temp = std::numeric_limits<double>::quiet_NaN();
  s.lin_system[4][6] = 2.5;
  s.data_file_name = "/data/a.pzd";
  const CalcState back = StateFromJson(StateJson(s));
  EXPECT_EQ(StateJson(back).dump(), StateJson(s).dump());
}

TEST(StateSchemaTest, StateOfTheWrongShapeIsRefusedNamingTheField) {
  Json json = StateJson(CalcState{});
  json["softening_level"] = Json::array({1.0, 2.0});
  try {
    StateFromJson(json);
    FAIL() << "no error";
  } catch (const StateJsonError& error) {
    EXPECT_NE(std::string(error.what()).find("softening_level"), std::string::npos);
  }
  json = StateJson(CalcState{});
  json["coke_window_count"] = "many";
  EXPECT_THROW(StateFromJson(json), StateJsonError);
  EXPECT_THROW(StateFromJson(Json::array()), StateJsonError);
}

}  // namespace
}  // namespace cz
