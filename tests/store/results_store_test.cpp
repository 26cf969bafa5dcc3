#include "store/results_store.h"

#include "store/document_compression.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "support/paths.h"
#include "support/sql_on_store.h"
#include "support/tool_runner.h"

namespace cz {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::WriteWholeFile;

FileRun CompletedRun(const std::string& path, double zone_top) {
  FileRun run;
  run.path = path;
  run.outcome = Outcome::kWarning;
  run.warnings = {{"Uwaga!", "first"}, {"Uwaga!", "first"}, {"Uwaga!", "second"}};
  run.loaded = true;
  run.data_date = 45235.34375;
  run.completed = true;
  run.headline = {zone_top, 24.6, 9.5, -1, 0.25, 3.5, 4.25, 2150.5, std::nan("")};
  run.document = R"({"state": {"data_date": 45235.34375}})";
  return run;
}

RunKey KeyOf(const std::string& bytes) { return {Sha256Hex(bytes), "test"}; }

TEST(ResultsStore, RoundTripOfARunKeepsEveryFigureAndTheDocument) {
  ScratchFolder scratch;
  const FileRun saved = CompletedRun("/archive/2023-11-05.pzd", 15.25);
  {
    ResultsStore store(scratch / "results.sqlite");
    ASSERT_TRUE(store.usable()) << store.problem();
    EXPECT_FALSE(store.Find(KeyOf("a")).has_value());
    EXPECT_TRUE(store.Save(KeyOf("a"), saved));
  }
  ResultsStore reopened(scratch / "results.sqlite");
  const std::optional<FileRun> found = reopened.Find(KeyOf("a"));
  ASSERT_TRUE(found.has_value()) << reopened.problem();
  EXPECT_EQ(found->path, saved.path);
  EXPECT_EQ(found->outcome, Outcome::kWarning);
  ASSERT_EQ(found->warnings.size(), 3u);
  EXPECT_EQ(found->warnings[2].text, "second");
  EXPECT_EQ(found->data_date, saved.data_date);
  EXPECT_TRUE(found->loaded);
  EXPECT_TRUE(found->completed);
  const HeadlineResults& h = found->headline;
  EXPECT_EQ(h.zone_top, 15.25);
  EXPECT_EQ(h.zone_foot, 24.6);
  EXPECT_EQ(h.active_height, 9.5);
  EXPECT_EQ(h.coke_window_count, -1);
  EXPECT_EQ(h.window_area_total, 0.25);
  EXPECT_EQ(h.reserve_zone_axis, 3.5);
  EXPECT_EQ(h.reserve_zone_wall, 4.25);
  EXPECT_EQ(h.flame_temp, 2150.5);
  EXPECT_TRUE(std::isnan(h.hot_metal_per_day));
  EXPECT_TRUE(found->document.empty());  // rows are read without their documents
  EXPECT_EQ(reopened.Document(KeyOf("a")), saved.document);
  // Another version of the program is another run.
  EXPECT_FALSE(reopened.Find({Sha256Hex("a"), "other"}).has_value());
  EXPECT_EQ(reopened.FindAll("test").count(Sha256Hex("a")), 1u);
  EXPECT_TRUE(reopened.FindAll("other").empty());
}

// The runs of some digests are FindAll's runs of those digests, whichever are asked: some of
// them, some never stored, one twice, none; and the digests of another version's rows are not
// this version's. A store damaged in a page of rows fails as FindAll fails, whichever digests
// are asked, before anything is read from it.
TEST(ResultsStore, TheRunsOfSomeDigestsAreThoseOfFindAll) {
  ScratchFolder scratch;
  const std::string path = scratch / "results.sqlite";
  {
    ResultsStore store(path);
    for (int i = 0; i < 300; ++i) {
      FileRun run = CompletedRun("file-" + std::to_string(i) + ".pzd", i * 0.5);
      run.document = std::string(900, static_cast<char>('a' + i % 26));  // rows on many pages
      ASSERT_TRUE(store.Save(KeyOf(std::to_string(i)), run)) << store.problem();
      if (i % 2 == 0) {
        ASSERT_TRUE(store.Save({Sha256Hex("only older " + std::to_string(i)), "older"}, run));
      }
    }
  }
  const auto shown = [](const std::map<std::string, FileRun>& runs) {
    std::string text;
    for (const auto& [digest, run] : runs) {
      text += digest + " " + run.path + " " + std::to_string(run.headline.zone_top) + " " +
              std::to_string(run.warnings.size()) + "\n";
    }
    return text;
  };
  ResultsStore store(path);
  const std::map<std::string, FileRun> all = store.FindAll("test");
  ASSERT_EQ(all.size(), 300u);
  struct Case {
    const char* what;
    std::vector<std::string> digests;
  };
  std::vector<Case> cases = {{"none", {}}, {"one", {KeyOf("7").digest}}};
  Case part{"a part, some never stored, one twice", {}};
  for (int i = 0; i < 400; i += 3) part.digests.push_back(KeyOf(std::to_string(i)).digest);
  part.digests.push_back(KeyOf("9").digest);
  part.digests.push_back(Sha256Hex("only older 4"));
  cases.push_back(part);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, FileRun> expected;
    for (const std::string& digest : c.digests) {
      if (all.contains(digest)) expected.emplace(digest, all.at(digest));
    }
    EXPECT_EQ(shown(store.FindAll("test", c.digests)), shown(expected));
  }
  EXPECT_EQ(store.FindAll("older", {Sha256Hex("only older 4")}).size(), 1u);
  EXPECT_TRUE(store.usable()) << store.problem();

  // A page of rows overwritten: the same failure for one digest as for all.
  const std::string page = testing::QueryOn(
      path,
      "SELECT pageno FROM dbstat WHERE name = 'runs' AND pagetype = 'leaf' ORDER BY "
      "pageno DESC LIMIT 1 OFFSET 3");
  ASSERT_FALSE(page.empty());
  const long page_size = std::stol(testing::QueryOn(path, "PRAGMA page_size"));
  std::string bytes = ReadWholeFile(path);
  bytes.replace((std::stol(page) - 1) * page_size + 8, 64, std::string(64, '\x5a'));
  std::string problems[2];
  for (int one = 0; one < 2; ++one) {
    const std::string copy = scratch / ("damaged" + std::to_string(one) + ".sqlite");
    WriteWholeFile(copy, bytes);
    ResultsStore damaged(copy);
    ASSERT_TRUE(damaged.usable()) << damaged.problem();
    const std::map<std::string, FileRun> found =
        one == 1 ? damaged.FindAll("test", {KeyOf("0").digest}) : damaged.FindAll("test");
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(damaged.usable());
    problems[one] = damaged.problem();
    problems[one].replace(problems[one].find(copy), copy.size(), "STORE");
  }
  EXPECT_NE(problems[0].find("is damaged or is not a database (while reading the runs)"),
            std::string::npos)
      << problems[0];
  EXPECT_EQ(problems[1], problems[0]);
}

TEST(ResultsStore, AFailedRunIsStoredWithItsMessageAndNoFigures) {
  ScratchFolder scratch;
  ResultsStore store(scratch / "results.sqlite");
  FileRun failed;
  failed.path = "bad.pzd";
  failed.outcome = Outcome::kError;
  failed.error = "bad.pzd: line 7: 'x' is not a number";
  ASSERT_TRUE(store.Save(KeyOf("bad"), failed));
  const std::optional<FileRun> found = store.Find(KeyOf("bad"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->outcome, Outcome::kError);
  EXPECT_EQ(found->error, failed.error);
  EXPECT_FALSE(found->loaded);
  EXPECT_FALSE(found->completed);
}

TEST(ResultsStore, AKeyThatIsThereKeepsItsRow) {
  ScratchFolder scratch;
  ResultsStore store(scratch / "results.sqlite");
  ASSERT_TRUE(store.Save(KeyOf("a"), CompletedRun("first.pzd", 15.25)));
  EXPECT_TRUE(store.Save(KeyOf("a"), CompletedRun("second.pzd", 99.0)));
  EXPECT_EQ(store.RunCount(), 1);
  EXPECT_EQ(store.Find(KeyOf("a"))->headline.zone_top, 15.25);
  EXPECT_EQ(store.Find(KeyOf("a"))->path, "first.pzd");
}

// Files that are not a store of this program: each gives its message, and the file stays
// byte for byte as it was.
TEST(ResultsStore, AStoreThatCannotBeUsedSaysWhyAndIsLeftAsItIs) {
  ScratchFolder scratch;
  struct Case {
    std::string name;
    std::string bytes;
    std::string problem;
  };
  std::vector<Case> cases = {
      {"garbage", std::string(4096, 'x'), "is damaged or is not a database"},
  };
  {
    // A store of a later schema version.
    ResultsStore later(scratch / "later.sqlite");
    ASSERT_TRUE(later.Save(KeyOf("a"), CompletedRun("a.pzd", 1)));
  }
  {
    sqlite3* db = nullptr;
    sqlite3_open((scratch / "later.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    sqlite3_open((scratch / "other.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
  }
  WriteWholeFile(scratch / "garbage.sqlite", cases[0].bytes);
  cases.push_back({"later", ReadWholeFile(scratch / "later.sqlite"),
                   "has schema version 7, but this program knows versions 1 to 3"});
  {
    // The next schema version, which a later program may write.
    sqlite3* db = nullptr;
    sqlite3_open((scratch / "later.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 4", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  cases.push_back({"next", ReadWholeFile(scratch / "later.sqlite"),
                   "has schema version 4, but this program knows versions 1 to 3"});
  WriteWholeFile(scratch / "next.sqlite", cases.back().bytes);
  WriteWholeFile(scratch / "later.sqlite", cases[1].bytes);
  cases.push_back(
      {"other", ReadWholeFile(scratch / "other.sqlite"), "is a database of another kind"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch / (c.name + ".sqlite");
    ResultsStore store(path);
    EXPECT_FALSE(store.usable());
    EXPECT_NE(store.problem().find(path), std::string::npos) << store.problem();
    EXPECT_NE(store.problem().find(c.problem), std::string::npos) << store.problem();
    EXPECT_FALSE(store.Find(KeyOf("a")).has_value());
    EXPECT_FALSE(store.Save(KeyOf("b"), CompletedRun("b.pzd", 2)));
    EXPECT_EQ(ReadWholeFile(path), c.bytes);
  }
}

TEST(ResultsStore, AStoreLockedByAnotherProgramSaysSoAndOtherRowsStay) {
  ScratchFolder scratch;
  const std::string path = scratch / "results.sqlite";
  {
    ResultsStore store(path);
    ASSERT_TRUE(store.Save(KeyOf("kept"), CompletedRun("kept.pzd", 15.25)));
  }
  // Another program holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    ResultsStore store(path, std::chrono::milliseconds(50));
    ASSERT_TRUE(store.usable()) << store.problem();  // reading goes on beside a writer
    EXPECT_TRUE(store.Find(KeyOf("kept")).has_value());
    EXPECT_FALSE(store.Save(KeyOf("new"), CompletedRun("new.pzd", 1)));
    EXPECT_NE(store.problem().find("is locked by another program"), std::string::npos)
        << store.problem();
    EXPECT_FALSE(store.usable());
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ResultsStore after(path);
  EXPECT_EQ(after.RunCount(), 1);
  EXPECT_TRUE(after.Find(KeyOf("kept")).has_value());
}

TEST(ResultsStore, TwoWritersAtOnceBothKeepEveryRun) {
  ScratchFolder scratch;
  const std::string path = scratch / "results.sqlite";
  { ResultsStore create(path); }
  constexpr int kRunsEach = 60;
  const auto writer = [&](const std::string& prefix, bool& all_saved) {
    ResultsStore store(path);
    all_saved = store.usable();
    for (int i = 0; i < kRunsEach && all_saved; ++i) {
      all_saved = store.Save(KeyOf(prefix + std::to_string(i)), CompletedRun(prefix, i));
    }
  };
  bool first_saved = false;
  bool second_saved = false;
  std::thread first(writer, "first", std::ref(first_saved));
  std::thread second(writer, "second", std::ref(second_saved));
  first.join();
  second.join();
  EXPECT_TRUE(first_saved);
  EXPECT_TRUE(second_saved);
  ResultsStore store(path);
  EXPECT_EQ(store.RunCount(), 2 * kRunsEach);
  EXPECT_EQ(store.Find(KeyOf("second59"))->headline.zone_top, 59);
}

// Two programs started together on a store that is not there yet: both create it or find it
// created, and both keep their run. Each try forks two processes that wait at one gate, so
// that they open the new store at the same moment; the race showed in most tries before the
// creation and its checks were one transaction.
TEST(ResultsStore, TwoProcessesCreatingOneStoreBothKeepTheirRuns) {
  constexpr int kTries = 40;
  int failed_tries = 0;
  std::string first_problem;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    ScratchFolder scratch;
    const std::string path = scratch / "new.sqlite";
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (const char* name : {"one", "two"}) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(gate[1]);
        char byte;
        while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ResultsStore store(path);
        const bool saved = store.Save(KeyOf(name), CompletedRun(name, 1));
        if (!saved) WriteWholeFile(scratch / (std::string(name) + ".problem"), store.problem());
        ::_exit(saved ? 0 : 1);
      }
      children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // opens the gate for both at once
    bool both_saved = true;
    for (const pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      both_saved = both_saved && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ResultsStore store(path);
    if (!both_saved || store.RunCount() != 2) {
      ++failed_tries;
      if (first_problem.empty()) {
        first_problem =
            ReadWholeFile(scratch / "one.problem") + ReadWholeFile(scratch / "two.problem");
      }
    }
  }
  EXPECT_EQ(failed_tries, 0) << "of " << kTries << ": " << first_problem;
}

// What a user without write access finds in a store: the test runs it in a child process, as
// the user "nobody" when the tests run as root (who may write any file).
struct ReadOnlyFinding {
  bool usable = false;
  bool read_only = false;
  bool found = false;
  bool saved = false;
  std::string problem;
};

ReadOnlyFinding FindAsAnotherUser(const std::string& path, ScratchFolder& report_folder) {
  const std::string report = report_folder / "finding.txt";
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ResultsStore store(path);
    const bool found = store.Find(KeyOf("kept")).has_value();
    const bool saved = store.Save(KeyOf("new"), CompletedRun("new.pzd", 1));
    const std::string text = std::to_string(store.usable()) + std::to_string(store.read_only()) +
                             std::to_string(found) + std::to_string(saved) + store.problem();
    const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      ::_exit(4);
    }
    ::close(fd);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string text = ReadWholeFile(report);
  if (text.size() < 4) return {};
  return {text[0] == '1', text[1] == '1', text[2] == '1', text[3] == '1', text.substr(4)};
}

// A store the user may not write, as a file or because its folder is read-only: its runs are
// found, nothing is saved, and the store says so once; the file stays as it was.
TEST(ResultsStore, AReadOnlyStoreIsReadFromAndNotWritten) {
  struct Case {
    const char* what;
    std::filesystem::perms folder;
    std::filesystem::perms file;
  };
  using std::filesystem::perms;
  for (const Case& c : {Case{"read-only file", perms(0777), perms(0444)},
                        Case{"read-only folder", perms(0555), perms(0666)}}) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    std::filesystem::permissions(scratch.path(), perms(0777));
    std::filesystem::create_directory(scratch / "store");
    const std::string path = scratch / "store/results.sqlite";
    {
      ResultsStore store(path);
      ASSERT_TRUE(store.Save(KeyOf("kept"), CompletedRun("kept.pzd", 15.25)));
    }
    const std::string bytes = ReadWholeFile(path);
    std::filesystem::permissions(path, c.file);
    std::filesystem::permissions(scratch / "store", c.folder);
    const ReadOnlyFinding finding = FindAsAnotherUser(path, scratch);
    EXPECT_TRUE(finding.usable) << finding.problem;
    EXPECT_TRUE(finding.read_only);
    EXPECT_TRUE(finding.found);
    EXPECT_FALSE(finding.saved);
    EXPECT_EQ(finding.problem, "results store " + path +
                                   ": cannot be written (read-only); the runs it holds are "
                                   "used, new runs are not stored");
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
}

// A store of schema 1 held its documents as text: they are read as they are, the store is
// raised to this program's schema, and new rows are compressed beside them.
TEST(ResultsStore, AStoreOfSchemaOneIsReadAndRaised) {
  ScratchFolder scratch;
  const std::string path = scratch / "old.sqlite";
  {
    ResultsStore store(path);
    ASSERT_TRUE(store.Save(KeyOf("old"), CompletedRun("old.pzd", 1)));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string text_document = R"({"state": {"data_file_name": "old.pzd"}})";
  ASSERT_EQ(
      sqlite3_exec(db,
                   ("UPDATE runs SET state_json = '" + text_document +
                    "'; ALTER TABLE runs DROP COLUMN results_text; ALTER TABLE runs DROP COLUMN "
                    "results_format; DROP TABLE run_briefs; PRAGMA user_version = 1")
                       .c_str(),
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  ResultsStore store(path);
  ASSERT_TRUE(store.usable()) << store.problem();
  EXPECT_EQ(store.problem(), "");
  EXPECT_EQ(store.Document(KeyOf("old")), text_document);
  const FileRun run = CompletedRun("new.pzd", 2);
  ASSERT_TRUE(store.Save(KeyOf("new"), run));
  EXPECT_EQ(store.Document(KeyOf("new")), run.document);
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* version = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
  ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(version, 0), kStoreSchemaVersion);
  sqlite3_finalize(version);
  sqlite3_close(db);
}

// A store of schema 2 had no briefs: it is raised, its rows stay as they were and are read from
// their documents until their briefs are filled in.
TEST(ResultsStore, AStoreOfSchemaTwoIsRaisedAndItsRunsGainTheirBriefs) {
  ScratchFolder scratch;
  const std::string path = scratch / "two.sqlite";
  FileRun run = CompletedRun("old.pzd", 1);
  run.report = {"----", "Cohesive zone and coke layers situation - old", "Top situation 1.00m"};
  run.document = R"({"state": {"data_date": 45235.34375}, "diagnosis": null})";
  {
    ResultsStore store(path);
    ASSERT_TRUE(store.Save(KeyOf("old"), run, NumberFormat{'.', ','}));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "DROP TABLE run_briefs; PRAGMA user_version = 2", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  const auto version = [&] {
    sqlite3* reader = nullptr;
    sqlite3_open(path.c_str(), &reader);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(reader, "PRAGMA user_version", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int found = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(reader);
    return found;
  };
  EXPECT_EQ(version(), 2);
  ResultsStore store(path);
  ASSERT_TRUE(store.usable()) << store.problem();
  EXPECT_EQ(store.problem(), "");
  EXPECT_EQ(version(), kStoreSchemaVersion);
  EXPECT_EQ(store.Find(KeyOf("old"))->headline.zone_top, 1);
  EXPECT_EQ(store.Document(KeyOf("old")), run.document);
  EXPECT_FALSE(store.Briefs({KeyOf("old")}).front().has_value());
  // The brief filled in from the document read, for the row that is still that one.
  const StoredDocumentBytes document = store.DocumentAsStored(KeyOf("old"));
  ASSERT_TRUE(document.text.has_value());
  const std::optional<StoredBrief> made = BriefOfDocument(
      KeyOf("old"), ReadDocumentDiagnosis(DocumentOfBytes(document)), document.text);
  ASSERT_TRUE(made.has_value());
  const StoredBrief& brief = *made;
  StoredDocumentBytes other_row = document;
  other_row.stored_at = "2000-01-01T00:00:00Z";
  store.FillBriefs({{KeyOf("old"), brief, other_row}});
  EXPECT_FALSE(store.Briefs({KeyOf("old")}).front().has_value()) << "another row's brief";
  store.FillBriefs({{KeyOf("old"), brief, document}});
  const std::optional<StoredBrief> filled = store.Briefs({KeyOf("old")}).front();
  ASSERT_TRUE(filled.has_value());
  EXPECT_TRUE(ReadBrief(KeyOf("old"), *filled).has_value());
  EXPECT_EQ(filled->text->bytes, document.text->bytes);
  // A forgotten run takes its brief with it.
  ASSERT_TRUE(store.Forget(KeyOf("old")));
  EXPECT_FALSE(store.Briefs({KeyOf("old")}).front().has_value());
}

// The results text is kept in the number format it was written in, and only given back for
// that one; a row stored without a text gains one later, its figures staying as they were.
TEST(ResultsStore, TheResultsTextIsKeptWithItsNumberFormat) {
  ScratchFolder scratch;
  ResultsStore store(scratch / "results.sqlite");
  const NumberFormat point{'.', ','};
  const NumberFormat comma{',', ' '};
  FileRun run = CompletedRun("a.pzd", 15.25);
  ASSERT_TRUE(store.Save(KeyOf("a"), run));  // no text asked for
  EXPECT_FALSE(store.ResultsText(KeyOf("a"), point).has_value());
  run.report = {"----", "Cohesive zone and coke layers situation - a", "", "Top situation 15,25m"};
  run.headline.zone_top = 99;
  ASSERT_TRUE(store.Save(KeyOf("a"), run, comma));
  EXPECT_EQ(store.ResultsText(KeyOf("a"), comma), run.report);
  EXPECT_FALSE(store.ResultsText(KeyOf("a"), point).has_value());
  EXPECT_EQ(store.Find(KeyOf("a"))->headline.zone_top, 15.25);
  // A text that is there stays.
  FileRun other = run;
  other.report = {"other"};
  ASSERT_TRUE(store.Save(KeyOf("a"), other, point));
  EXPECT_EQ(store.ResultsText(KeyOf("a"), comma), run.report);
  EXPECT_FALSE(store.ResultsText(KeyOf("a"), point).has_value());
  EXPECT_EQ(store.RunCount(), 1);
}

// Everything a store holds of its runs and briefs but the time each was stored, in one text.
std::string StoredContents(const std::string& path) {
  return testing::QueryOn(
             path,
             "SELECT group_concat(digest || version || path || outcome || message || "
             "hex(state_json) || ifnull(hex(results_text), '-') || ifnull(results_format, '-') "
             "|| ifnull(zone_top_m, '-'), ';') FROM (SELECT * FROM runs ORDER BY digest)") +
         "|" +
         testing::QueryOn(path,
                          "SELECT group_concat(digest || version || hex(brief) || brief_sha256 || "
                          "ifnull(hex(results_text), '-') || ifnull(results_format, '-'), ';') "
                          "FROM (SELECT * FROM run_briefs ORDER BY digest)");
}

// The bytes of a run made beforehand (on a worker) are stored as Save would make them: the same
// rows and briefs, for runs of samples with and without their results text, a failed run, a
// row that is there already and a row that gains its text.
TEST(ResultsStore, BytesMadeBeforehandAreStoredAsSaveMakesThem) {
  ScratchFolder scratch;
  const NumberFormat point{'.', ','};
  FileRunSettings settings;
  settings.keep_document = true;
  settings.keep_report = true;
  const FileRun centre = RunProbeFile(testing::SamplePath("2024-03-04.pzd"), settings);
  const FileRun flat = RunProbeFile(testing::SamplePath("2023-11-19.pzd"), settings);
  const FileRun failed = RunProbeFile(testing::SamplePath("2023-12-04.pzd"), settings);
  ASSERT_TRUE(centre.completed && !centre.report.empty());
  struct Saving {
    const char* key;
    const FileRun& run;
    std::optional<NumberFormat> format;
  };
  const Saving savings[] = {
      {"centre", centre, point}, {"flat", flat, std::nullopt},
      {"failed", failed, point}, {"centre", centre, point},  // there already
      {"flat", flat, point},                                 // gains its text
  };
  ResultsStore made_in_save(scratch / "in-save.sqlite");
  ResultsStore made_before(scratch / "before.sqlite");
  for (const Saving& saving : savings) {
    SCOPED_TRACE(saving.key);
    ASSERT_TRUE(made_in_save.Save(KeyOf(saving.key), saving.run, saving.format));
    FileRun without_document = saving.run;  // what a worker leaves once its bytes are made
    const RunBytes bytes = BytesToStore(KeyOf(saving.key), saving.run, saving.format);
    without_document.document.clear();
    without_document.report.clear();
    ASSERT_TRUE(made_before.Save(KeyOf(saving.key), without_document, bytes));
  }
  const std::string contents = StoredContents(scratch / "in-save.sqlite");
  EXPECT_NE(contents.find(Sha256Hex("flat")), std::string::npos);
  EXPECT_EQ(StoredContents(scratch / "before.sqlite"), contents);
  EXPECT_EQ(made_before.ResultsText(KeyOf("flat"), point), flat.report);
  EXPECT_EQ(made_before.Document(KeyOf("centre")), centre.document);
  // A new row keeps its brief; one that gained its text loses it, to be made anew from the row.
  const std::vector<std::optional<StoredBrief>> briefs =
      made_before.Briefs({KeyOf("centre"), KeyOf("flat")});
  ASSERT_TRUE(briefs[0].has_value());
  EXPECT_EQ(briefs[0]->check, BytesToStore(KeyOf("centre"), centre, point).brief->check);
  EXPECT_FALSE(briefs[1].has_value());
}

TEST(DocumentCompression, GivesBackTheSameBytesAndRefusesDamagedOnes) {
  std::string document = R"({"state": {"data_file_name": "2023-11-05.pzd", "values": [)";
  for (int i = 0; i < 4000; ++i) document += std::to_string(i * 0.1) + ", ";
  document += "0]}}\n";
  const std::string stored = CompressDocument(document);
  EXPECT_LT(stored.size(), document.size() / 3);
  EXPECT_EQ(UncompressDocument(stored), document);
  EXPECT_EQ(UncompressDocument(CompressDocument("")), "");
  std::string flipped = stored;
  flipped[stored.size() / 2] = static_cast<char>(flipped[stored.size() / 2] ^ 0x55);
  std::string longer_claimed = stored;
  longer_claimed[3] = static_cast<char>(longer_claimed[3] + 1);
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"empty", ""}, Case{"cut short", stored.substr(0, stored.size() - 9)},
                        Case{"flipped", flipped}, Case{"wrong length", longer_claimed},
                        Case{"left over", stored + "x"},
                        Case{"huge length", std::string("\xff\xff\xff\xff") + stored.substr(4)},
                        Case{"text", document}}) {
    EXPECT_FALSE(UncompressDocument(c.bytes).has_value()) << c.what;
  }
}

TEST(RunKey, IsTheSha256OfTheBytesWithTheProgramVersion) {
  ScratchFolder scratch;
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  WriteWholeFile(scratch / "a.pzd", "abc");
  const std::optional<RunKey> key = RunKeyOfFile(scratch / "a.pzd");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->digest, Sha256Hex("abc"));
  EXPECT_EQ(key->version, CZ_VERSION);
  EXPECT_FALSE(RunKeyOfFile(scratch / "missing.pzd").has_value());
  EXPECT_FALSE(RunKeyOfFile(scratch.path().string()).has_value());  // a folder
}

}  // namespace
}  // namespace cz
