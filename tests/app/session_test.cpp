// One session of the desktop program with several windows: impossible probe data end that file's
// run and leave the session (the archive, a comparison) as it was; Exit and the idle close end
// the program with every window.

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "app/archive/archive_window.h"
#include "app/charging/charging_window.h"
#include "app/insight/comparison_window.h"
#include "app/insight/run_insight.h"
#include "app/warnings_list.h"
#include "main_window_fixture.h"
#include "probe_variants.h"

namespace cz::testing {
namespace {

class SessionTest : public MainWindowTest {
 protected:
  // A folder of the good sample and the sample whose probe data are impossible, open in the
  // archive window once both have run.
  ArchiveWindow& OpenArchive(std::vector<const char*> names = {"2023-11-05.pzd",
                                                               "2023-12-04.pzd"}) {
    const QString archive = folder_ + "/archive";
    EXPECT_TRUE(QDir().mkpath(archive));
    for (const char* name : names) {
      EXPECT_TRUE(QFile::copy(QString::fromStdString(SamplePath(name)), archive + "/" + name));
    }
    ArchiveWindow& window = form1().OpenArchiveFolder(archive);
    if (window.running()) {
      QSignalSpy finished(&window, &ArchiveWindow::RunFinished);
      EXPECT_TRUE(finished.wait(120000));
    }
    return window;
  }

  std::size_t RowOf(const ArchiveWindow& window, const QString& name) {
    const std::vector<ArchiveRow>& rows = window.archive().rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (QString::fromStdString(rows[r].run.path).endsWith(name)) return r;
    }
    ADD_FAILURE() << name.toStdString() << " not in the archive";
    return 0;
  }

  QString Sample(const char* name) { return QString::fromStdString(SamplePath(name)); }
};

// A double-click on the row of a file with impossible probe data: its load and Run in the main
// window, the box of a failed file, and everything else stays as it was.
TEST_F(SessionTest, ImpossibleDataOpenedFromTheArchiveLeaveTheProgramAndTheArchive) {
  Start();
  ArchiveWindow& window = OpenArchive();
  ASSERT_EQ(window.archive().rows().size(), 2u);
  const std::size_t impossible = RowOf(window, "2023-12-04.pzd");
  ASSERT_EQ(window.archive().rows()[impossible].run.outcome, Outcome::kImpossibleProbeData);
  const QAbstractItemModel& table = *window.table().model();
  const auto message_of = [&table](const QString& file) {
    for (int row = 0; row < table.rowCount(); ++row) {
      if (table.index(row, 0).data().toString() == file)
        return table.index(row, 3).data().toString();
    }
    return QString("no row");
  };
  EXPECT_EQ(message_of("2023-12-04.pzd"), kImpossible) << "the row says what the box will say";

  window.OpenRow(impossible);

  ASSERT_EQ(desktop_.warnings().size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.warnings()[0].text, kImpossible);
  EXPECT_TRUE(desktop_.end_program_codes.empty()) << "the program goes on";
  EXPECT_TRUE(window.isVisible()) << "the archive window stays";
  EXPECT_EQ(window.archive().rows().size(), 2u) << "and so do its rows";
  EXPECT_TRUE(form1().isVisible());
  EXPECT_TRUE(form1().Memo1->isHidden()) << "a failed run: no results";
  EXPECT_TRUE(form1().Button1->isHidden()) << "Run only after the next load";

  // The next file runs as usual.
  desktop_.boxes.clear();
  window.OpenRow(RowOf(window, "2023-11-05.pzd"));
  EXPECT_EQ(desktop_.Describe(), kSampleRunBoxes);
  EXPECT_FALSE(form1().Memo1->isHidden());
}

// The same data as the other run of a comparison: an error box with the text of a failed file,
// and the comparison shown before stays as it was.
TEST_F(SessionTest, ImpossibleDataAsTheOtherRunOfAComparisonAreReportedAndNothingEnds) {
  Start();
  Load(Sample("2023-11-05.pzd"));
  form1().Button1Click();
  RunInsight& insight = *form1().insight();
  ASSERT_TRUE(insight.CompareWithFile(Sample("2024-01-10.pzd"))) << desktop_.Describe();
  const QString heading = insight.comparison_window()->heading()->text();

  EXPECT_FALSE(insight.CompareWithFile(Sample("2023-12-04.pzd")));

  ASSERT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[0].text.endsWith(kImpossible)) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[0].text.contains("2023-12-04.pzd")) << desktop_.Describe();
  EXPECT_FALSE(desktop_.errors()[0].text.contains("zakończy")) << "nothing ends";
  EXPECT_TRUE(desktop_.end_program_codes.empty());
  EXPECT_TRUE(insight.comparing());
  EXPECT_EQ(insight.comparison_window()->heading()->text(), heading);
}

// Going through warned files of the archive, the user may leave their boxes to the list: the
// box offers it, later runs of the session show no box but list their warnings, and the View
// menu brings the boxes back. The box of impossible data, which end the run, always shows.
TEST_F(SessionTest, WarnedArchiveFilesOfferToLeaveTheBoxesOfLaterRunsToTheList) {
  Start();
  ArchiveWindow& window = OpenArchive({"2024-03-18.pzd", "2023-12-03.pzd", "2023-12-04.pzd"});
  const QString offer = "Show the boxes of later runs in the list only";

  window.OpenRow(RowOf(window, "2024-03-18.pzd"));
  ASSERT_EQ(desktop_.warnings().size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.warnings()[0].text, kFlatZone);
  EXPECT_EQ(desktop_.warnings()[0].offer, offer) << "offered in a file of the archive";
  EXPECT_FALSE(form1().WarningsInListOnly1->isChecked()) << "not ticked: nothing changes";

  desktop_.boxes.clear();
  Load(Sample("2024-03-18.pzd"));
  form1().Button1Click();
  ASSERT_EQ(desktop_.warnings().size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.warnings()[0].offer, "") << "a file loaded by hand: the plain box";

  desktop_.boxes.clear();
  desktop_.tick_offer = true;
  window.OpenRow(RowOf(window, "2023-12-03.pzd"));
  ASSERT_EQ(desktop_.warnings().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(form1().WarningsInListOnly1->isChecked());

  desktop_.boxes.clear();
  window.OpenRow(RowOf(window, "2024-03-18.pzd"));
  EXPECT_EQ(desktop_.Describe(), "no boxes");
  ASSERT_EQ(form1().WarningLines().size(), 1);
  EXPECT_TRUE(form1().WarningLines()[0].endsWith(kFlatZone)) << "listed all the same";
  EXPECT_FALSE(form1().Warnings1->isHidden());

  window.OpenRow(RowOf(window, "2023-12-04.pzd"));
  ASSERT_EQ(desktop_.warnings().size(), 1u) << "the end of the run is always shown";
  EXPECT_EQ(desktop_.warnings()[0].text, kImpossible);
  EXPECT_EQ(desktop_.warnings()[0].offer, "");

  desktop_.boxes.clear();
  form1().WarningsInListOnly1->setChecked(false);
  window.OpenRow(RowOf(window, "2024-03-18.pzd"));
  EXPECT_EQ(desktop_.warnings().size(), 1u) << "the boxes are back";
}

// Exit, the idle close, the title bar's close and Ctrl+Q in the archive window: the whole
// program ends, the archive window and the charging window (top-level windows of their own)
// with it.
struct ClosingCase {
  const char* name;
  void (*close)(TForm1&, ArchiveWindow&, double& now);
};

class ClosingTest : public SessionTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingTest, TheProgramEndsWithEveryWindowWhileTheArchiveIsOpen) {
  Start();
  Load(Sample("2023-11-05.pzd"));
  form1().Button1Click();
  ASSERT_TRUE(form1().insight()->CompareWithFile(Sample("2024-01-10.pzd")));
  ChargingWindow& charging = form1().ShowChargingWindow();
  ASSERT_TRUE(charging.isVisible());
  ArchiveWindow& window = OpenArchive();
  ASSERT_TRUE(window.isVisible());

  GetParam().close(form1(), window, now_);

  EXPECT_EQ(desktop_.end_program_codes, std::vector<int>{0}) << "the program is ended";
  EXPECT_FALSE(form1().isVisible());
  EXPECT_FALSE(window.isVisible()) << "the archive window closes with it";
  EXPECT_FALSE(form1().insight()->comparison_window()->isVisible());
  EXPECT_FALSE(charging.isVisible()) << "the charging window closes with it";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ClosingTest,
    ::testing::Values(ClosingCase{"Exit", [](TForm1& form1, ArchiveWindow&,
                                             double&) { form1.Koniec1->trigger(); }},
                      ClosingCase{"IdleClose",
                                  [](TForm1& form1, ArchiveWindow&, double& now) {
                                    now += 1.01;
                                    form1.Timer1Timer();
                                  }},
                      ClosingCase{"TitleBar",
                                  [](TForm1& form1, ArchiveWindow&, double&) { form1.close(); }},
                      ClosingCase{"CtrlQInTheArchive",
                                  [](TForm1&, ArchiveWindow& archive, double&) {
                                    QApplication::setActiveWindow(&archive);
                                    ASSERT_TRUE(QTest::qWaitForWindowActive(&archive));
                                    QTest::keyClick(&archive, Qt::Key_Q, Qt::ControlModifier);
                                  }}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cz::testing
