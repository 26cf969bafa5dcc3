#include "store/message_pack_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run/diagnosis_json.h"
#include "run/file_run.h"
#include "support/paths.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

std::string Packed(const Json& value) {
  const std::vector<std::uint8_t> bytes = Json::to_msgpack(value);
  return {bytes.begin(), bytes.end()};
}

// Every value as nlohmann's own from_msgpack reads it, in the same order, and the same refusals:
// a run's diagnosis entry, containers within containers, every kind of scalar, a name given
// twice, and bytes that are cut short, followed by more, or announce more elements than follow.
TEST(MessagePackReading, ReadsAsFromMsgpackReads) {
  FileRunSettings settings;
  settings.keep_document = true;
  const FileRun run = RunProbeFile(testing::SamplePath("2023-11-05.pzd"), settings);
  ASSERT_TRUE(run.diagnosis.has_value());
  const std::string entry = Packed(DiagnosisJson(*run.diagnosis));
  const std::string nested = Packed(Json::parse(
      R"({"z": [1, -2, 3.5, null, true, "x", [], {}], "a": {"b": {"c": [[0], [1, 2]]}},
          "big": 18446744073709551615, "neg": -9223372036854775807, "s": ""})"));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"a diagnosis entry", entry},
      {"nested containers", nested},
      {"a scalar alone", Packed(Json(2.25))},
      {"binary", Packed(Json::binary({1, 2, 3}))},
      {"a name given twice", std::string("\x82\xa1k\x01\xa1k\x02", 7)},
      {"empty", ""},
      {"cut short", entry.substr(0, entry.size() / 2)},
      {"a byte after the value", entry + '\x00'},
      {"more elements announced than follow", std::string("\xdd\xff\xff\xff\xff\x01", 6)},
      {"an object of 2^32-1 names announced", std::string("\xdf\xff\xff\xff\xff", 5)},
      {"not MessagePack", std::string("\xc1", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json expected = Json::from_msgpack(c.bytes, true, false);
    const Json read = ParseMessagePack(c.bytes);
    EXPECT_EQ(read.is_discarded(), expected.is_discarded());
    if (!expected.is_discarded()) {
      EXPECT_EQ(read, expected);
      EXPECT_EQ(read.dump(), expected.dump());  // the order of the names too
    }
  }
}

}  // namespace
}  // namespace cz
