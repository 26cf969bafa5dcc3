// The warnings of a run stay listed in the window, with their times and the probe point where
// the calculation knows it, after their boxes are closed; a new run starts a new list.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/warnings_list.h"
#include "main_window_fixture.h"
#include "probe_variants.h"

namespace cz::testing {
namespace {

using WarningsListTest = MainWindowTest;

TEST_F(WarningsListTest, KeepsEveryWarningOfTheRunWithItsTimeAndPoint) {
  Start();
  Load(SampleVariant("doubtful.pzd", DoubtfulAtEveryPoint()));
  now_ = 45300.0 + (6 * 3600 + 7 * 60 + 8) / 86400.0;  // 06:07:08
  int minutes = 0;
  desktop_.while_warning_open = [&] { now_ += 60.0 / 86400.0 * ++minutes; };

  form1().Button1Click();

  // Eight doubtful points, and whatever the run warned of after them.
  ASSERT_GE(desktop_.warnings().size(), 8u) << desktop_.Describe();
  const QStringList lines = form1().WarningLines();
  ASSERT_EQ(static_cast<std::size_t>(lines.size()), desktop_.warnings().size()) << "every box";
  QTime time(6, 7, 8);
  for (int point = 1; point <= 8; ++point) {
    SCOPED_TRACE(point);
    EXPECT_EQ(lines[point - 1], time.toString("hh:mm:ss") + "  Uwaga! " + kDoubtful +
                                    QString(" (probe point %1)").arg(point));
    time = time.addSecs(60 * point);
  }
  EXPECT_FALSE(form1().Warnings1->isHidden());
  EXPECT_EQ(desktop_.warnings()[0].text, kDoubtful) << "the box keeps its designed text";
}

TEST_F(WarningsListTest, ANewRunStartsANewListAndAQuietRunLeavesItEmpty) {
  Start();
  Load(SampleVariant("flat.pzd", FlatZone()));
  form1().Button1Click();
  ASSERT_EQ(form1().WarningLines().size(), 2);  // all rings at the cap, then the flat zone
  EXPECT_TRUE(form1().WarningLines()[1].endsWith("Uwaga! " + kFlatZone));

  Load(SampleVariant("in-burden.pzd", InBurdenCentreWorking()));
  form1().Button1Click();

  EXPECT_TRUE(form1().WarningLines().isEmpty());
  EXPECT_TRUE(form1().Warnings1->isHidden());
}

TEST_F(WarningsListTest, AFailedRunIsListedWithItsError) {
  Start();
  Load(SampleVariant("no-nitrogen.pzd", NoNitrogenAtTheAxis()));
  form1().Button1Click();
  ASSERT_EQ(desktop_.errors().size(), 1u);
  ASSERT_EQ(form1().WarningLines().size(), 1);
  EXPECT_TRUE(form1().WarningLines()[0].contains("Floating point division by zero"));
}

TEST_F(WarningsListTest, TheTooltipGivesTheEnglishLine) {
  Start();
  Load(SampleVariant("flat.pzd", FlatZone()));
  form1().Button1Click();
  // The flat zone's line is the last, after that of the capped reserve levels.
  const int last = form1().Warnings1->count() - 1;
  ASSERT_GE(last, 0);
  const QString tip = form1().Warnings1->item(last)->toolTip();
  EXPECT_TRUE(tip.startsWith(form1().WarningLines()[last])) << tip.toStdString();
  EXPECT_TRUE(
      tip.endsWith("\nThe zone is too flat, which makes the coke windows and the gas flow "
                   "through the shaft hard to identify. The gas flow through the shaft may "
                   "be unsteady and random."))
      << tip.toStdString();
}

TEST_F(WarningsListTest, ImpossibleProbeDataNameTheirPoint) {
  Start();
  Load(QString::fromStdString(SamplePath("2023-12-04.pzd")));
  form1().Button1Click();
  ASSERT_GE(form1().WarningLines().size(), 1);
  EXPECT_TRUE(form1().WarningLines()[0].endsWith(" (probe point 4)"))
      << form1().WarningLines()[0].toStdString();
}

// The bundled sample with one doubtful point names it in the list, as the JSON does.
TEST_F(WarningsListTest, TheDoubtfulSampleNamesItsPoint) {
  Start();
  Load(QString::fromStdString(SamplePath("2023-12-03.pzd")));
  form1().Button1Click();
  ASSERT_FALSE(form1().WarningLines().isEmpty()) << desktop_.Describe();
  EXPECT_TRUE(form1().WarningLines()[0].endsWith(kDoubtful + " (probe point 1)"))
      << form1().WarningLines()[0].toStdString();
}

// A warning longer than the list is wide wraps onto further lines within the list's width.
TEST_F(WarningsListTest, ALongWarningWrapsWithinTheListsWidth) {
  WarningsList list;
  list.resize(260, 200);
  list.Add(45300.25, "Uwaga!", kDoubtful, 3);
  list.Add(45300.25, "Uwaga!", "Krótko");
  list.show();
  QApplication::processEvents();
  const QRect wrapped = list.visualItemRect(list.item(0));
  const QRect short_line = list.visualItemRect(list.item(1));
  EXPECT_LE(wrapped.right(), list.viewport()->width()) << "nothing beyond the right edge";
  EXPECT_GE(wrapped.height(), 2 * short_line.height()) << "on two lines at least";
}

TEST(TimeOfDayTest, WritesTheTimeOfADateInDays) {
  EXPECT_EQ(TimeOfDay(45300.25), "06:00:00");
  EXPECT_EQ(TimeOfDay(45300.0), "00:00:00");
  EXPECT_EQ(TimeOfDay(45300.0 + 86399.4 / 86400.0), "23:59:59");
  EXPECT_EQ(TimeOfDay(45300.0 + 86399.8 / 86400.0), "23:59:59");
  EXPECT_EQ(TimeOfDay(45300.0 + 86399.99999 / 86400.0), "00:00:00") << "the next day's start";
}

}  // namespace
}  // namespace cz::testing
