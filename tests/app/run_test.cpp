// "&Run" on a loaded probe data file: the run sequence in the window, from Loaded to Done, and
// how its warnings and failures leave the window.

#include <vector>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/insight/run_insight.h"
#include "main_window_fixture.h"
#include "picture_probe.h"
#include "probe_variants.h"

namespace cz::testing {
namespace {

class RunTest : public MainWindowTest {
 protected:
  // Start-up, then the load of `path` and "&Run"; the bar's positions are recorded.
  void LoadAndRun(const QString& path) {
    if (!started()) Start();
    Load(path);
    ASSERT_EQ(desktop_.Describe(), "no boxes") << "the load";
    ASSERT_FALSE(form1().Button1->isHidden());
    Run();
  }

  void Run() {
    positions_.clear();
    const auto connection = QObject::connect(form2().ProgressBar1, &QProgressBar::valueChanged,
                                             [this](int value) { positions_.push_back(value); });
    form1().Button1Click();
    QObject::disconnect(connection);
  }

  QString Sample() { return SampleVariant("2023-11-05.pzd", {}); }

  // Texts of the warning boxes, in order.
  std::vector<QString> WarningTexts() const {
    std::vector<QString> texts;
    for (const RecordedBox& box : desktop_.warnings()) {
      EXPECT_EQ(box.title, "Uwaga!");
      texts.push_back(box.text);
    }
    return texts;
  }

  void ExpectDone() {
    EXPECT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
    EXPECT_TRUE(desktop_.end_program_codes.empty());
    EXPECT_TRUE(form1().Button1->isHidden());
    EXPECT_FALSE(form1().Memo1->isHidden());
    EXPECT_FALSE(form1().Label1->isHidden());
    EXPECT_TRUE(form2().isHidden());
    const QStringList lines = form1().Memo1->toPlainText().split('\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines[1], form1().windowTitle()) << "the report's second line is the title";
    const QImage picture = form1().Image1->pixmap().toImage();
    EXPECT_EQ(picture.size(), form1().Image1->size());
    EXPECT_GT(CountPixels(picture, kZoneTeal), 0) << "the cohesive zone";
    EXPECT_GT(CountPixels(picture, kReserveRed), 0) << "the reserve-zone line";
  }

  std::vector<int> positions_;
};

TEST_F(RunTest, ALoadAndARunReachDoneWithTheResultsTextAndThePicture) {
  LoadAndRun(Sample());

  ExpectDone();
  EXPECT_EQ(positions_, (std::vector<int>{20, 50, 80, 100}));
  EXPECT_EQ(WarningTexts(), std::vector<QString>{kCappedRings3To8}) << desktop_.Describe();
  EXPECT_GT(CountPixels(form1().Image1->pixmap().toImage(), kWindowSilver), 0)
      << "the coke windows";
}

TEST_F(RunTest, AnInBurdenProbeProfileRunsWithoutABox) {
  LoadAndRun(SampleVariant("in-burden.pzd", InBurdenCentreWorking()));

  ExpectDone();
  EXPECT_EQ(desktop_.Describe(), "no boxes");
}

TEST_F(RunTest, TheRunButtonComesBackOnlyWithTheNextLoadAndTheBarIsNotReset) {
  LoadAndRun(Sample());
  ASSERT_NO_FATAL_FAILURE(ExpectDone());
  const QImage done_picture = form1().Image1->pixmap().toImage();
  form1().Timer1Timer();
  form1().Wczytaj1Click();  // cancelled
  EXPECT_TRUE(form1().Button1->isHidden());

  Load(Sample());
  EXPECT_FALSE(form1().Button1->isHidden());
  EXPECT_TRUE(form1().Memo1->isHidden());
  EXPECT_EQ(form1().Image1->pixmap().toImage(), done_picture) << "the last picture is kept";
  EXPECT_EQ(form2().ProgressBar1->value(), 100) << "kept from the first run";
  Run();

  ExpectDone();
  EXPECT_EQ(positions_, (std::vector<int>{20, 50, 80, 100})) << "no reset to 0 between runs";
}

// Eight boxes in a row, then one per point whose hot metal is far from the furnace's (all eight
// here), and the run goes on through stage 2 into the lower zone. There the balance of such
// probe data leaves ring 1 a burden that its first march uses up at 18.01 m: that ends the run
// like a bound that is reached, under "Uwaga!", and the program goes on.
TEST_F(RunTest, EightDoubtfulProbePointsGiveEightWarningsAndTheRunGoesOn) {
  LoadAndRun(SampleVariant("doubtful.pzd", DoubtfulAtEveryPoint()));

  std::vector<QString> expected(8, kDoubtful);
  const char* const ratios[8] = {"4108.43", "12.55", "7.68", "7.68",
                                 "7.68",    "7.68",  "7.68", "7.68"};
  for (int point = 1; point <= 8; ++point) {
    expected.push_back(QString("Punkt sondy %1: produkcja surówki %2 razy średnia pieca; dane z "
                               "sondy budzą wątpliwości, ale obliczenia są kontynuowane.")
                           .arg(point)
                           .arg(ratios[point - 1]));
  }
  expected.push_back(QString::fromUtf8(
      "Masa wsadu w pierścieniu 1 spadła do zera na głębokości 18.01 m; bilans tego pierścienia "
      "jest niespójny."));
  EXPECT_EQ(WarningTexts(), expected) << desktop_.Describe();
  EXPECT_EQ(positions_, (std::vector<int>{20, 50}));
  EXPECT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
  EXPECT_TRUE(desktop_.end_program_codes.empty());
  EXPECT_TRUE(form1().Memo1->isHidden());

  desktop_.boxes.clear();
  LoadAndRun(Sample());
  ExpectDone();
}

TEST_F(RunTest, AZoneTooFlatForCokeWindowsGivesTheFlatZoneWarning) {
  LoadAndRun(SampleVariant("flat.pzd", FlatZone()));

  const QString all_capped =
      "Poziom strefy rezerwowej na granicy 21.6 m (pierścienie: 1, 2, 3, 4, 5, 6, 7, 8); dolna "
      "część strefy kohezji tych pierścieni wynika z tej granicy, nie z pomiaru.";
  EXPECT_EQ(WarningTexts(), (std::vector<QString>{all_capped, kFlatZone})) << desktop_.Describe();
  ExpectDone();
  EXPECT_EQ(CountPixels(form1().Image1->pixmap().toImage(), kWindowSilver), 0);
}

// The command line ends with exit code 1; the window ends that file's run as a failed run, with
// its own box, and the session goes on: the next load runs as usual.
TEST_F(RunTest, ImpossibleProbeDataEndTheFilesRunAndTheProgramGoesOn) {
  Start();
  Load(SampleVariant("impossible 2023-12-04.pzd", ImpossibleProbeData()));
  const QString title = form1().windowTitle();
  Run();

  EXPECT_EQ(WarningTexts(), std::vector<QString>{kImpossible}) << desktop_.Describe();
  EXPECT_TRUE(desktop_.end_program_codes.empty()) << "the program goes on";
  EXPECT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
  EXPECT_TRUE(form1().isVisible());
  EXPECT_TRUE(form1().Memo1->isHidden()) << "no results shown";
  EXPECT_TRUE(form1().Button1->isHidden()) << "Run comes back only with the next load";
  EXPECT_EQ(form1().windowTitle(), title) << "the title still names the file";
  ASSERT_EQ(form1().WarningLines().size(), 1) << form1().WarningLines().join('\n').toStdString();
  EXPECT_TRUE(form1().WarningLines()[0].contains(kImpossible));
  EXPECT_EQ(form1().insight()->completed_run(), nullptr) << "nothing to compare with";

  desktop_.boxes.clear();
  LoadAndRun(Sample());
  ExpectDone();
}

TEST_F(RunTest, AFloatingPointErrorEndsTheRunAndTheProgramGoesOn) {
  Start();
  const QImage picture_before = form1().Image1->pixmap().toImage();
  LoadAndRun(SampleVariant("no-nitrogen.pzd", NoNitrogenAtTheAxis()));

  ASSERT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.errors()[0].text,
            "Floating point division by zero in the balance of probe point 1 (stage 1)");
  EXPECT_TRUE(desktop_.end_program_codes.empty());
  EXPECT_FALSE(form2().isHidden()) << "the progress window stays open";
  EXPECT_TRUE(positions_.empty()) << "stage 1 failed: the bar never moved";
  EXPECT_TRUE(form1().Button1->isHidden());
  EXPECT_TRUE(form1().Memo1->isHidden());
  EXPECT_EQ(form1().Image1->pixmap().toImage(), picture_before) << "the picture is kept";

  desktop_.boxes.clear();
  LoadAndRun(Sample());
  ExpectDone();
}

TEST_F(RunTest, ARunThatDoesNotConvergeIsAbandonedWithAWarningAndTheProgramGoesOn) {
  LoadAndRun(SampleVariant("diverging.pzd", BurdenIterationDiverges()));

  ASSERT_EQ(WarningTexts().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
  EXPECT_TRUE(desktop_.end_program_codes.empty());
  EXPECT_TRUE(form1().Button1->isHidden());
  EXPECT_TRUE(form1().Memo1->isHidden());

  desktop_.boxes.clear();
  LoadAndRun(Sample());
  ExpectDone();
}

TEST_F(RunTest, TheIdleCloseWhileAWarningIsOpenAbandonsTheRestOfTheRun) {
  Start();
  desktop_.while_warning_open = [this] {
    now_ += 1.5;  // the box stays open past the day
    form1().Timer1Timer();
  };

  LoadAndRun(SampleVariant("doubtful.pzd", DoubtfulAtEveryPoint()));

  EXPECT_EQ(WarningTexts(), std::vector<QString>{kDoubtful}) << "no box after the close";
  EXPECT_FALSE(form1().isVisible());
  EXPECT_TRUE(form1().Memo1->isHidden()) << "the run was abandoned";
  EXPECT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
}

}  // namespace
// A file double-clicked in the archive window: the load and the Run, as if both were asked.
TEST_F(RunTest, AFileOpenedFromTheArchiveIsLoadedAndRun) {
  Start();
  form1().LoadAndRun(Sample());
  ExpectDone();
  // A file that cannot be loaded is not run: the last results stay as they were.
  const QString results = form1().Memo1->toPlainText();
  form1().LoadAndRun(folder_ + "/missing.pzd");
  EXPECT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_EQ(form1().Memo1->toPlainText(), results);
}

}  // namespace cz::testing
