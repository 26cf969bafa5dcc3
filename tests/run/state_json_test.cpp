#include "run/state_json.h"

#include "data/field_schema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

TEST(StateJsonTest, EveryFieldUnderItsOwnNameInListOrder) {
  CalcState s;
  std::vector<std::string> names;
  VisitFields(s, [&names](const char* name, const auto&) { names.push_back(name); });
  const Json json = StateJson(s);
  ASSERT_EQ(json.size(), names.size());
  std::size_t i = 0;
  for (const auto& [key, value] : json.items()) EXPECT_EQ(key, names[i++]);
  EXPECT_TRUE(json.contains("point_carbon"));
  EXPECT_TRUE(json.contains("data_file_name"));
}

TEST(StateJsonTest, ArraysStartAtElementOne) {
  CalcState s;
  s.data_lines[1] = 1500.0;
  s.data_lines[301] = -2.5;
  s.point_carbon[8] = 42.0;
  s.coke_window_count = -1;
  s.data_file_name = "/data/2023-11-05.pzd";
  const Json json = StateJson(s);
  ASSERT_EQ(json["data_lines"].size(), 301u);
  EXPECT_EQ(json["data_lines"][0], 1500.0);
  EXPECT_EQ(json["data_lines"][300], -2.5);
  ASSERT_EQ(json["point_carbon"].size(), 8u);
  EXPECT_EQ(json["point_carbon"][7], 42.0);
  EXPECT_EQ(json["coke_window_count"], -1);
  EXPECT_EQ(json["data_file_name"], "/data/2023-11-05.pzd");
}

TEST(StateJsonTest, MatrixIsAnArrayOfRows) {
  CalcState s;
  s.lin_system[2][5] = 7.0;
  const Json json = StateJson(s);
  ASSERT_TRUE(json["lin_system"].is_array());
  ASSERT_EQ(json["lin_system"].size(), decltype(s.lin_system)::size());
  ASSERT_EQ(json["lin_system"][1].size(), s.lin_system[1].size());
  EXPECT_EQ(json["lin_system"][1][4], 7.0);
}

TEST(StateJsonTest, NonFiniteNumbersAreNamed) {
  CalcState s;
  s.flame_temp = std::numeric_limits<double>::quiet_NaN();
  s.point_carbon[1] = std::numeric_limits<double>::infinity();
  s.point_carbon[2] = -std::numeric_limits<double>::infinity();
  const Json json = StateJson(s);
  EXPECT_EQ(json["flame_temp"], "nan");
  EXPECT_EQ(json["point_carbon"][0], "inf");
  EXPECT_EQ(json["point_carbon"][1], "-inf");
  // And the text reads back as JSON (no bare NaN or Infinity tokens).
  const Json read = Json::parse(JsonText(RunDocument(json, {}, std::nullopt, 0)));
  EXPECT_EQ(read["state"]["flame_temp"], "nan");
}

TEST(StateJsonTest, DocumentHasItsFourMembers) {
  const Json document =
      RunDocument(Json::object(), {"first", "second"}, std::string("Invalid numeric input"), 2);
  EXPECT_EQ(document["warnings"], Json({"first", "second"}));
  EXPECT_EQ(document["error"], "Invalid numeric input");
  EXPECT_EQ(document["exit_code"], 2);
  EXPECT_TRUE(RunDocument(Json::object(), {}, std::nullopt, 0)["error"].is_null());
}

TEST(StateJsonTest, TextThatIsNoUtf8IsReplacedNotRefused) {
  CalcState s;
  s.data_file_name = "/data/\xff\xfe.pzd";
  const std::string text = JsonText(RunDocument(StateJson(s), {}, std::nullopt, 0));
  const Json read = Json::parse(text);
  EXPECT_EQ(read["state"]["data_file_name"], "/data/\xEF\xBF\xBD\xEF\xBF\xBD.pzd");
}

}  // namespace
}  // namespace cz

namespace cz {
namespace {

TEST(StateJsonTest, DocumentNamesItsFormatProgramAndDataDate) {
  Json state = Json::object();
  state["data_date"] = 45235.34375;  // 5 November 2023, 08:15
  const Json document = RunDocument(state, {}, std::nullopt, 0);
  EXPECT_EQ(document["format_version"], kStateFormatVersion);
  EXPECT_EQ(document["program_version"], CZ_VERSION);
  EXPECT_EQ(document["data_date_iso"], "2023-11-05T08:15");
  // Before a read, or with a date outside the calendar, there is no date to name.
  EXPECT_TRUE(RunDocument(Json::object(), {}, std::nullopt, 0)["data_date_iso"].is_null());
  state["data_date"] = 1e12;
  EXPECT_TRUE(RunDocument(state, {}, std::nullopt, 0)["data_date_iso"].is_null());
}

}  // namespace
}  // namespace cz
