// "&Input data file...": the open dialog and the load of a probe data file.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/warnings_list.h"
#include "main_window_fixture.h"
#include "probe_variants.h"
#include "run/file_run.h"
#include "support/state_snapshot.h"

namespace cz::testing {
namespace {

using LoadTest = MainWindowTest;

TEST_F(LoadTest, CancellingTheOpenDialogChangesNothing) {
  Start();
  const QString title = form1().windowTitle();
  const double started = state().last_load_time;
  now_ += 0.5;

  form1().Wczytaj1Click();  // no file chosen: cancelled

  ASSERT_EQ(desktop_.dialog_settings.size(), 1u);
  EXPECT_EQ(desktop_.dialog_settings[0].title, "Choose data file...");
  EXPECT_EQ(desktop_.dialog_settings[0].name_filter, " (*.pzd)");
  EXPECT_EQ(desktop_.dialog_start_names[0], "") << "no file chosen before";
  EXPECT_EQ(state().last_load_time, started);
  EXPECT_EQ(state().data_file_name, "");
  EXPECT_EQ(form1().windowTitle(), title);
  EXPECT_FALSE(form1().Button1->isHidden());
  EXPECT_EQ(desktop_.Describe(), "no boxes");
}

TEST_F(LoadTest, ALoadTitlesTheWindowWithTheFileDateAndShowsTheRunButton) {
  ASSERT_FALSE(folder_.contains('2') || folder_.contains('.'));
  Start(/*with_input_dat=*/false);  // started without data: no Run button
  desktop_.boxes.clear();
  form1().Memo1->show();
  form1().Label1->show();
  now_ += 0.5;

  Load(SampleVariant("2023-11-05.pzd", {}));

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  EXPECT_EQ(form1().windowTitle(), "Cohesive zone and coke layers situation - 2023-11-05");
  EXPECT_FALSE(form1().Button1->isHidden());
  EXPECT_TRUE(form1().Memo1->isHidden());
  EXPECT_TRUE(form1().Label1->isHidden());
  EXPECT_EQ(state().last_load_time, now_);
}

TEST_F(LoadTest, TheNextDialogStartsAtTheLowerCasedFileName) {
  Start();
  const QString chosen = SampleVariant("Probe-2023-11-05.PZD", {});

  Load(chosen);
  form1().Wczytaj1Click();

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  ASSERT_EQ(desktop_.dialog_start_names.size(), 2u);
  EXPECT_EQ(desktop_.dialog_start_names[1], chosen.toLower());
}

struct FailedLoad {
  const char* name;
  bool started_with_data;  // the Run button's state before the load
  QByteArray content;      // empty: the chosen file does not exist
  QString message;
};

class FailedLoadTest : public MainWindowTest, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedLoadTest, ShowsAnErrorBoxNamingTheFileHidesRunAndTitlesTheFailedFile) {
  Start(GetParam().started_with_data);
  desktop_.boxes.clear();
  const QString path = folder_ + "/broken.pzd";
  if (!GetParam().content.isEmpty()) WriteFile("broken.pzd", GetParam().content);
  now_ += 0.25;

  Load(path);

  ASSERT_EQ(desktop_.boxes.size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.boxes[0].kind, RecordedBox::Kind::kError);
  EXPECT_EQ(desktop_.boxes[0].text, "Cannot read file " + path + ":\n" + GetParam().message + ".");
  EXPECT_EQ(form1().windowTitle(),
            "Cohesive zone and coke layers situation - broken.pzd not loaded (load failed)");
  EXPECT_TRUE(form1().Button1->isHidden()) << "no run on what the failed load left";
  EXPECT_EQ(state().last_load_time, now_) << "the file choice was confirmed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLoadTest,
    ::testing::Values(
        FailedLoad{"MissingAfterStartup", true, {}, "The specified file was not found"},
        FailedLoad{"MissingWithoutData", false, {}, "The specified file was not found"},
        FailedLoad{"BadNumberAfterStartup", true, "1\n2\n3\n4\n5\n6\nsix\n",
                   "Invalid numeric input (value 7 of 302)"},
        FailedLoad{"BadNumberWithoutData", false, "1\n2\n3\n4\n5\n6\nsix\n",
                   "Invalid numeric input (value 7 of 302)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The title's part from the file's own name: the date part, or, where that is shorter than a
// date, the name without its last extension, letters as they stand; the results text's second
// line says the same.
TEST_F(LoadTest, TheTitleNamesTheFileWhereItsDatePartIsTooShort) {
  Start();
  const struct {
    const char* file;
    const char* title_part;
  } cases[] = {
      {"BF5 probe 12.03.2024.pzd", "BF5 probe 12.03.2024"},
      {"BF2.pzd", "BF2"},
      {"2023-11-05.pzd", "2023-11-05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Load(SampleVariant(c.file, {}));
    const QString title = QString("Cohesive zone and coke layers situation - ") + c.title_part;
    EXPECT_EQ(form1().windowTitle(), title);
    form1().Button1Click();
    EXPECT_EQ(form1().Memo1->toPlainText().split('\n').value(1), title);
  }
}

}  // namespace
}  // namespace cz::testing

namespace cz::testing {
namespace {

// A failed load stores the values read before the bad one over the previous file's: no run may
// start from that mix, and the title no longer shows the previous file's date.
TEST_F(LoadTest, AFailedLoadAfterAGoodOneOffersNoRunUntilTheNextGoodLoad) {
  Start();
  const QString good = SampleVariant("2023-11-05.pzd", {});
  Load(good);
  ASSERT_FALSE(form1().Button1->isHidden());
  const QString bad = SampleVariant("2023-11-19.pzd", {{234, "9.25"}, {235, "1,5"}});

  Load(bad);

  ASSERT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[0].text.endsWith("Invalid numeric input (value 235 of 302)."))
      << desktop_.errors()[0].text.toStdString();
  EXPECT_TRUE(form1().Button1->isHidden());
  EXPECT_FALSE(form1().windowTitle().contains("2023-11-05"));
  EXPECT_TRUE(form1().windowTitle().contains("2023-11-19.pzd"));
  EXPECT_EQ(state().data_lines[234], 9.25) << "values read before the failure stay stored";
  EXPECT_EQ(state().data_lines[236], 1.4) << "the previous file's values after it";

  Load(good);
  EXPECT_FALSE(form1().Button1->isHidden()) << "a good load brings Run back";
  EXPECT_EQ(form1().windowTitle(), "Cohesive zone and coke layers situation - 2023-11-05");
}

// A file that ends before its date line is loaded as the values it holds, the date 0, with a
// warning box; its run goes on and lists that warning first. The next full load has none.
TEST_F(LoadTest, AFileCutShortIsLoadedWithAWarningThatHeadsItsRunsWarnings) {
  const QString cut_short_text =
      "Plik kończy się po 301 z 302 wartości; brakujące wartości i data przyjęto jako 0.";
  Start();
  desktop_.boxes.clear();
  const QString full = SampleVariant("in-burden.pzd", InBurdenCentreWorking());
  QFile file(full);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  file.close();
  const QString cut = WriteFile("cut.pzd", lines.mid(0, 301).join('\n'));

  Load(cut);

  ASSERT_EQ(desktop_.boxes.size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.boxes[0].kind, RecordedBox::Kind::kWarning);
  EXPECT_EQ(desktop_.boxes[0].text, cut_short_text);
  EXPECT_EQ(form1().windowTitle().toStdString(), "Cohesive zone and coke layers situation - cut");
  EXPECT_FALSE(form1().Button1->isHidden());
  EXPECT_EQ(state().data_date, 0.0);

  desktop_.boxes.clear();
  form1().Button1Click();
  EXPECT_EQ(desktop_.Describe(), "no boxes") << "the load's box is not shown again";
  ASSERT_EQ(form1().WarningLines().size(), 1);
  EXPECT_TRUE(form1().WarningLines()[0].endsWith("Uwaga! " + cut_short_text))
      << form1().WarningLines()[0].toStdString();
  EXPECT_FALSE(form1().Memo1->isHidden()) << "the run completed";

  Load(full);
  form1().Button1Click();
  EXPECT_EQ(desktop_.Describe(), "no boxes");
  EXPECT_TRUE(form1().WarningLines().isEmpty());
}

// The fuzz seed whose alfa search fails in the protected statement of the trial coefficient, so
// that trial_k keeps what it had before the run, and whose run then fails before the zone and
// the coke windows. After a load in the window that run starts from what the command line
// starts from, not from what the reference run of input.dat left (its coefficients, levels and
// windows): the window and the command line leave the same state, field by field.
TEST_F(LoadTest, ARunAfterALoadDependsOnNoEarlierRun) {
  const std::string seed =
      std::string(CZ_SOURCE_DIR) + "/fuzz/seeds/whole_run_fuzz/upper-zone-bound.pzd";
  const QString path = folder_ + "/upper-zone-bound.pzd";
  ASSERT_TRUE(QFile::copy(QString::fromStdString(seed), path));
  std::shared_ptr<const CalcState> alone;
  std::string error_alone;
  std::thread([&] {  // a state of its own, as a file of the command line has
    FileRunSettings settings;
    settings.keep_state = true;
    const FileRun run = RunProbeFile(path.toStdString(), settings);
    alone = run.final_state;
    error_alone = run.error;
  })
      .join();
  ASSERT_NE(alone, nullptr);
  ASSERT_FALSE(error_alone.empty()) << "the seed ends in a failure after its protected statement";

  Start();
  form1().Button1Click();  // the in-burden reference of input.dat leaves its coefficients
  ASSERT_FALSE(form1().Memo1->isHidden()) << desktop_.Describe();
  Load(path);
  desktop_.boxes.clear();
  form1().Button1Click();

  ASSERT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[0].text.endsWith(QString::fromStdString(error_alone)))
      << desktop_.errors()[0].text.toStdString();
  EXPECT_EQ(DifferingFields(SnapshotOf(*alone), SnapshotOf(state())),
            std::vector<std::string>{"last_load_time"});
}

// Files named after their date, kept in a folder whose name holds a "2" and a ".".
TEST_F(LoadTest, TheTitleTakesTheDateFromTheFilesOwnName) {
  Start();
  ASSERT_TRUE(QDir(folder_).mkdir("BF2.archive"));
  const QString path = SampleVariant("BF2.archive/2023-12-03.pzd", {});

  Load(path);

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  EXPECT_EQ(form1().windowTitle(), "Cohesive zone and coke layers situation - 2023-12-03");
}

}  // namespace
}  // namespace cz::testing
