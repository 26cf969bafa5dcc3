#include "store/sqlite_statement.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace cz {
namespace {

// An in-memory database with one table of every kind of column the results store uses.
class SqliteStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db_, "CREATE TABLE t (text TEXT, real REAL, whole INTEGER, bytes BLOB)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  void TearDown() override { sqlite3_close(db_); }

  sqlite3* db_ = nullptr;
};

// What goes in comes back: texts and bytes whole (a NUL inside, a Polish letter), a NaN figure
// as NULL and back as NaN, a NULL text as empty.
TEST_F(SqliteStatementTest, EveryKindOfValueComesBackAsItWasBound) {
  const std::string text("Uwaga! a\0b \xC5\x82", 13);
  const std::string bytes("\x1f\x8b\0\0\xff", 5);
  struct Row {
    std::string text;
    double real;
    int whole;
    std::string bytes;
  };
  const Row rows[] = {{text, 24.6, -1, bytes},
                      {"", std::numeric_limits<double>::quiet_NaN(), 0, ""},
                      {"file.pzd", -0.0, 2147483647, std::string(1, '\0')}};
  for (const Row& row : rows) {
    SqliteStatement insert(db_, "INSERT INTO t VALUES (?1, ?2, ?3, ?4)");
    ASSERT_EQ(insert.code(), SQLITE_OK);
    insert.Bind(1, row.text);
    insert.Bind(2, row.real);
    insert.Bind(3, row.whole);
    insert.BindBlob(4, row.bytes);
    ASSERT_EQ(insert.Step(), SQLITE_DONE);
  }
  SqliteStatement select(db_,
                         "SELECT text, real, whole, bytes, typeof(real) FROM t ORDER BY rowid");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ASSERT_EQ(select.Step(), SQLITE_ROW);
    EXPECT_EQ(select.Text(0), row.text);
    if (std::isnan(row.real)) {
      EXPECT_TRUE(std::isnan(select.Real(1)));
      EXPECT_EQ(select.Text(4), "null");
    } else {
      EXPECT_EQ(select.Real(1), row.real);
    }
    EXPECT_EQ(select.Integer(2), row.whole);
    EXPECT_TRUE(select.IsBlob(3) || row.bytes.empty());
    EXPECT_EQ(select.Blob(3), row.bytes);
  }
  EXPECT_EQ(select.Step(), SQLITE_DONE);
  EXPECT_EQ(select.code(), SQLITE_DONE);
}

TEST_F(SqliteStatementTest, ANullColumnReadsAsEmptyOrNaN) {
  SqliteStatement insert(db_, "INSERT INTO t VALUES (?1, ?2, ?3, ?4)");
  for (int i = 1; i <= 4; ++i) insert.BindNull(i);
  ASSERT_EQ(insert.Step(), SQLITE_DONE);
  SqliteStatement select(db_, "SELECT text, real, whole, bytes FROM t");
  ASSERT_EQ(select.Step(), SQLITE_ROW);
  EXPECT_EQ(select.Text(0), "");
  EXPECT_TRUE(std::isnan(select.Real(1)));
  EXPECT_EQ(select.Integer(2), 0);
  EXPECT_FALSE(select.IsBlob(3));
  EXPECT_TRUE(select.Blob(3).empty());
}

// A statement that cannot be prepared says so by its code; stepping it is an error, not a
// crash, and it is finalised with the object like any other.
TEST_F(SqliteStatementTest, AStatementThatCannotBePreparedSaysSo) {
  SqliteStatement wrong(db_, "SELECT nothing FROM no_such_table");
  EXPECT_EQ(wrong.code(), SQLITE_ERROR);
  EXPECT_EQ(wrong.get(), nullptr);
  EXPECT_NE(wrong.Step(), SQLITE_ROW);
}

}  // namespace
}  // namespace cz
