// Each warning the program shows is classified with its code, the probe point or the rings it
// concerns and an English line; the same table reaches the JSON, the schema and the manual.

#include "run/warning_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "balance/balance_stage.h"
#include "data/data_file.h"
#include "run/run_sequence.h"
#include "run/state_json.h"
#include "support/paths.h"
#include "zone/coke_windows.h"

namespace cz {
namespace {

struct ClassifyCase {
  const char* name;
  std::string text;
  int given_point;  // as ShowPointWarning gave it
  std::string code;
  int point;
  std::vector<int> rings;
  std::string english;  // empty for an unclassified text
};

void PrintTo(const ClassifyCase& row, std::ostream* out) { *out << row.name; }

const std::vector<ClassifyCase>& Cases() {
  static const std::vector<ClassifyCase> cases = {
      {"FileCutShort",
       CutShortText(301),
       0,
       "file-cut-short",
       0,
       {},
       "The file ends after 301 of 302 values; the missing values and the date were taken as 0."},
      {"DoubtfulPointGivenByTheStage",
       kDoubtfulProbePointText,
       3,
       "doubtful-probe-point",
       3,
       {},
       "The probe data are doubtful, but the calculation goes on."},
      {"DoubtfulWithoutAPoint",
       kDoubtfulProbePointText,
       0,
       "doubtful-probe-point",
       0,
       {},
       "The probe data are doubtful, but the calculation goes on."},
      {"NegativeFeo",
       NegativeFeoText({2, 5}),
       0,
       "negative-feo",
       0,
       {2, 5},
       "Negative FeO mass at the start of the lower zone (rings: 2, 5); K2 and the isotherm "
       "levels of these rings are uncertain."},
      {"FlatZone",
       kFlatZoneText,
       0,
       "zone-too-flat",
       0,
       {},
       "The zone is too flat, which makes the coke windows and the gas flow through the shaft "
       "hard to identify. The gas flow through the shaft may be unsteady and random."},
      {"TooManyCokeWindows",
       "Liczba okien koksowych (53) przekracza 50; położenie i powierzchnię obliczono tylko dla "
       "50 pierwszych okien.",
       0,
       "too-many-coke-windows",
       0,
       {},
       "The number of coke windows (53) exceeds 50; their position and area were computed for "
       "the first 50 windows only."},
      {"ImpossibleOnTheCommandLine",
       kImpossibleProbeDataText,
       4,
       "impossible-probe-data",
       4,
       {},
       "The probe data are wrong; the program will end."},
      {"ImpossibleInTheWindow",
       "Dane z sondy są błędne; obliczenia tego pliku przerwano.",
       4,
       "impossible-probe-data",
       4,
       {},
       "The probe data are wrong; the calculation of this file was abandoned."},
      {"ReserveZoneAtItsLimit",
       "Poziom strefy rezerwowej na granicy 21.6 m (pierścienie: 3, 4, 5, 6, 7, 8); dolna część "
       "strefy kohezji tych pierścieni wynika z tej granicy, nie z pomiaru.",
       0,
       "reserve-zone-at-limit",
       0,
       {3, 4, 5, 6, 7, 8},
       "The reserve-zone level is at its limit of 21.6 m (rings: 3, 4, 5, 6, 7, 8); the lower "
       "part of the cohesive zone of these rings follows from this limit, not from the "
       "measurement."},
      {"PointProductionNamesItsPoint",
       "Punkt sondy 6: produkcja surówki 3.42 razy średnia pieca; dane z sondy budzą "
       "wątpliwości, ale obliczenia są kontynuowane.",
       0,
       "point-production-doubtful",
       6,
       {},
       "Probe point 6: hot metal production 3.42 times the furnace mean; the probe data are "
       "doubtful, but the calculation goes on."},
      {"NegativeDirectReduction",
       "Współczynnik redukcji bezpośredniej jest ujemny (-0.12); dane z sondy budzą wątpliwości, "
       "ale obliczenia są kontynuowane.",
       0,
       "negative-direct-reduction",
       0,
       {},
       "The direct reduction factor is negative (-0.12); the probe data are doubtful, but the "
       "calculation goes on."},
      // Near misses are not taken for the warning they resemble.
      {"PointNineIsNoProbePoint",
       "Punkt sondy 9: produkcja surówki 3.42 razy średnia pieca; dane z sondy budzą "
       "wątpliwości, ale obliczenia są kontynuowane.",
       0,
       kUnclassifiedWarningCode,
       0,
       {},
       ""},
      {"RingsThatAreNoList",
       "Ujemna masa FeO na początku strefy dolnej (pierścienie: 2 i 5); K2 "
       "i poziomy izoterm tych pierścieni są niepewne.",
       0,
       kUnclassifiedWarningCode,
       0,
       {},
       ""},
      {"TextWithMoreAfterIt",
       std::string(kDoubtfulProbePointText) + " (2 times)",
       0,
       kUnclassifiedWarningCode,
       0,
       {},
       ""},
      {"TooManyWindowsWithTwoLimits",
       "Liczba okien koksowych (53) przekracza 50; położenie i powierzchnię obliczono tylko dla "
       "40 pierwszych okien.",
       0,
       kUnclassifiedWarningCode,
       0,
       {},
       ""},
      {"AConvergenceTextIsNoWarning",
       "Iteracja nie jest zbieżna",
       0,
       kUnclassifiedWarningCode,
       0,
       {},
       ""},
  };
  return cases;
}

class ClassifyWarningTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyWarningTest, GivesTheCodeWhereAndEnglish) {
  const ClassifyCase& row = GetParam();
  const WarningDetail detail = ClassifyWarning(row.text, row.given_point);
  EXPECT_EQ(detail.code, row.code);
  EXPECT_EQ(detail.point, row.point);
  EXPECT_EQ(detail.rings, row.rings);
  EXPECT_EQ(detail.text, row.text);
  if (row.english.empty()) {
    EXPECT_FALSE(detail.english.has_value()) << *detail.english;
  } else {
    EXPECT_EQ(detail.english.value_or("none"), row.english);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ClassifyWarningTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WarningCodesTest, EveryKindIsCoveredByACase) {
  std::set<std::string> covered;
  for (const ClassifyCase& row : Cases()) covered.insert(row.code);
  for (const WarningKind& kind : WarningKinds()) EXPECT_TRUE(covered.count(kind.code)) << kind.code;
}

TEST(WarningCodesTest, JsonHasOneShapeWithAndWithoutWhere) {
  const auto known = WarningDetailJson(ClassifyWarning(NegativeFeoText({1}), 0));
  const nlohmann::ordered_json expected = {
      {"code", "negative-feo"},
      {"point", nullptr},
      {"rings", {1}},
      {"text", NegativeFeoText({1})},
      {"english",
       "Negative FeO mass at the start of the lower zone (rings: 1); K2 and the isotherm levels "
       "of these rings are uncertain."}};
  EXPECT_EQ(known.dump(), expected.dump()) << "the keys and their order";
  const auto unknown = WarningDetailJson(ClassifyWarning("tekst", 2));
  EXPECT_EQ(unknown["code"], kUnclassifiedWarningCode);
  EXPECT_EQ(unknown["point"], 2);
  EXPECT_EQ(unknown["rings"], nlohmann::ordered_json::array());
  EXPECT_TRUE(unknown["english"].is_null());
}

TEST(WarningCodesTest, TheDocumentDetailsEachWarningWithTheStagesPoint) {
  const auto document = RunDocument(nlohmann::ordered_json::object(),
                                    {kDoubtfulProbePointText, kFlatZoneText}, std::nullopt, 0, {7});
  ASSERT_EQ(document["warning_details"].size(), 2u);
  EXPECT_EQ(document["warning_details"][0]["code"], "doubtful-probe-point");
  EXPECT_EQ(document["warning_details"][0]["point"], 7);
  EXPECT_EQ(document["warning_details"][1]["code"], "zone-too-flat");
  EXPECT_TRUE(document["warning_details"][1]["point"].is_null()) << "no point given for it";
}

TEST(WarningCodesTest, TheSchemaListsEveryCodeWithItsTexts) {
  const auto codes = SchemaJson()["warning_codes"];
  for (const WarningKind& kind : WarningKinds()) {
    SCOPED_TRACE(kind.code);
    ASSERT_TRUE(codes.contains(kind.code));
    bool found = false;
    for (const auto& row : codes[kind.code]) {
      found = found || (row["polish"] == kind.polish && row["english"] == kind.english);
    }
    EXPECT_TRUE(found);
  }
}

TEST(WarningCodesTest, TheManualPageListsEveryCode) {
  std::ifstream include(std::string(CZ_SOURCE_DIR) + "/packaging/cohesive-zone-batch.h2m");
  std::stringstream text;
  text << include.rdbuf();
  ASSERT_FALSE(text.str().empty());
  for (const WarningKind& kind : WarningKinds()) {
    EXPECT_NE(text.str().find(std::string("\\fB") + kind.code + "\\fR"), std::string::npos)
        << kind.code;
  }
}

}  // namespace
}  // namespace cz
