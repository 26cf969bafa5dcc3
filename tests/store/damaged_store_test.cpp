// A damaged cache store is told from a sound one, a locked one or one of a later schema, and is
// set aside under a dated name with its log, so that a new store starts at its place.

#include "store/damaged_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "store/results_store.h"
#include "support/tool_runner.h"

namespace cz {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::WriteWholeFile;

RunKey KeyOf(int n) { return {Sha256Hex(std::to_string(n)), "test"}; }

// A store of some twenty pages: enough that noise in its middle hits its table. The documents
// are letters from a fixed seed, so that the store's compression keeps them at their size.
void WriteSoundStore(const std::string& path) {
  ResultsStore store(path);
  std::mt19937 letters(20);
  for (int n = 0; n < 20; ++n) {
    FileRun run;
    run.path = "/archive/" + std::to_string(n) + ".pzd";
    run.loaded = true;
    run.completed = true;
    run.document.resize(3000);
    for (char& c : run.document) c = static_cast<char>('a' + letters() % 26);
    ASSERT_TRUE(store.Save(KeyOf(n), run)) << store.problem();
  }
}

// 8 KB of noise from a fixed seed over the middle of the file.
void WriteNoiseInTheMiddle(const std::string& path) {
  std::string bytes = ReadWholeFile(path);
  ASSERT_GT(bytes.size(), 16384u);
  std::mt19937 noise(26);
  for (std::size_t i = 0; i < 8192; ++i) bytes[bytes.size() / 2 + i] = static_cast<char>(noise());
  WriteWholeFile(path, bytes);
}

void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;  // the file at `path`, from a sound store
  std::string damage;                                 // what StoreDamage begins with
};

void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.name; }

class StoreDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreDamageTest, TellsADamagedStoreFromOneToLeaveAlone) {
  ScratchFolder scratch;
  const std::string path = scratch / "results.sqlite";
  WriteSoundStore(path);
  GetParam().make(path);
  const std::string damage = StoreDamage(path);
  EXPECT_EQ(damage.substr(0, GetParam().damage.size()), GetParam().damage) << damage;
  EXPECT_EQ(damage.find('\n'), std::string::npos) << "one line, for a sentence: " << damage;
  if (GetParam().damage.empty()) {
    EXPECT_EQ(damage, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoreDamageTest,
    ::testing::Values(
        DamageCase{"Sound", [](const std::string&) {}, ""},
        DamageCase{"Missing", [](const std::string& path) { std::filesystem::remove(path); }, ""},
        DamageCase{"Empty", [](const std::string& path) { WriteWholeFile(path, ""); }, ""},
        DamageCase{"LaterSchema",
                   [](const std::string& path) { RunSql(path, "PRAGMA user_version = 7"); }, ""},
        DamageCase{"NoiseInTheMiddle", WriteNoiseInTheMiddle, "is damaged ("},
        DamageCase{"ZeroFilled",
                   [](const std::string& path) {
                     WriteWholeFile(path, std::string(ReadWholeFile(path).size(), '\0'));
                   },
                   "is not a database"},
        DamageCase{"CutShort",
                   [](const std::string& path) {
                     WriteWholeFile(path, ReadWholeFile(path).substr(0, 4096 * 3));
                   },
                   "is damaged ("},
        DamageCase{"Text",
                   [](const std::string& path) { WriteWholeFile(path, std::string(9000, 'x')); },
                   "is not a database"},
        DamageCase{"AnotherProgramsDatabase",
                   [](const std::string& path) {
                     std::filesystem::remove(path);
                     RunSql(path, "CREATE TABLE notes (text TEXT)");
                   },
                   "is a database of another kind"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreDamage, AStoreLockedByAWriterIsNotDamaged) {
  ScratchFolder scratch;
  const std::string path = scratch / "results.sqlite";
  WriteSoundStore(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(StoreDamage(path), "");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST(SetAsideDamagedStore, MovesTheStoreWithItsLogToADatedNameAndANewStoreStarts) {
  ScratchFolder scratch;
  const std::string path = scratch / "results.sqlite";
  WriteWholeFile(path, std::string(9000, 'x'));
  WriteWholeFile(path + "-wal", "the old log");
  const SetAsideOutcome first = SetAsideDamagedStore(path, "2026-12-25");
  EXPECT_EQ(first.damage, "is not a database");
  EXPECT_EQ(first.move_error, "");
  EXPECT_EQ(first.aside_path, scratch / "results.damaged-2026-12-25.sqlite");
  EXPECT_EQ(ReadWholeFile(first.aside_path), std::string(9000, 'x'));
  EXPECT_EQ(ReadWholeFile(first.aside_path + "-wal"), "the old log");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
  {
    ResultsStore store(path);
    EXPECT_TRUE(store.usable()) << store.problem();
    EXPECT_EQ(store.RunCount(), 0);
  }

  // Damaged again on the same day: a second name, the first set-aside kept.
  WriteWholeFile(path, std::string(9000, 'y'));
  const SetAsideOutcome second = SetAsideDamagedStore(path, "2026-12-25");
  EXPECT_EQ(second.aside_path, scratch / "results.damaged-2026-12-25-2.sqlite");
  EXPECT_EQ(ReadWholeFile(second.aside_path), std::string(9000, 'y'));
  EXPECT_EQ(ReadWholeFile(first.aside_path), std::string(9000, 'x'));

  // A log left under the third name alone still takes that name: a set-aside store never
  // meets another store's log.
  WriteWholeFile(scratch / "results.damaged-2026-12-25-3.sqlite-shm", "left over");
  EXPECT_EQ(SetAsidePath(path, "2026-12-25"), scratch / "results.damaged-2026-12-25-4.sqlite");
}

TEST(SetAsideDamagedStore, LeavesASoundStoreWhereItIs) {
  ScratchFolder scratch;
  const std::string path = scratch / "results.sqlite";
  WriteSoundStore(path);
  const std::string bytes = ReadWholeFile(path);
  const SetAsideOutcome outcome = SetAsideDamagedStore(path, "2026-12-25");
  EXPECT_EQ(outcome.damage, "");
  EXPECT_EQ(outcome.aside_path, "");
  EXPECT_EQ(ReadWholeFile(path), bytes);
  EXPECT_FALSE(std::filesystem::exists(SetAsidePath(path, "2026-12-25"))) << "nothing moved";
}

TEST(SetAsideDamagedStore, AFolderThatCannotBeWrittenKeepsTheStoreAndSaysWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  ScratchFolder scratch;
  const std::filesystem::path folder = scratch / "cache";
  std::filesystem::create_directory(folder);
  const std::string path = folder / "results.sqlite";
  WriteWholeFile(path, std::string(9000, 'x'));
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const SetAsideOutcome outcome = SetAsideDamagedStore(path, "2026-12-25");
  EXPECT_EQ(outcome.damage, "is not a database");
  EXPECT_EQ(outcome.aside_path, "");
  EXPECT_NE(outcome.move_error.find(path), std::string::npos) << outcome.move_error;
  EXPECT_EQ(ReadWholeFile(path), std::string(9000, 'x'));
}

}  // namespace
}  // namespace cz
