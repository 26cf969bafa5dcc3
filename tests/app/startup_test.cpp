// Program start: the start-up read of input.dat in the working directory.

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include "data/data_file.h"
#include "main_window_fixture.h"
#include "picture_probe.h"

namespace cz::testing {
namespace {

using StartupTest = MainWindowTest;

TEST_F(StartupTest, ReadsInputDatTitlesTheWindowWithItsDateAndDrawsTheEmptySection) {
  Start(/*with_input_dat=*/true);

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  // The sample's date line is 45355.375: 4 March 2024, 09:00.
  EXPECT_EQ(form1().windowTitle(), "Cohesive zone and coke layers situation 09:00 04 " +
                                       QLocale::system().monthName(3) + " 2024");
  const QImage picture = form1().Image1->pixmap().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), form1().Image1->size());
  EXPECT_GT(CountPixels(picture, Qt::black), 0) << "the furnace outline";
  EXPECT_EQ(CountPixels(picture, kZoneTeal), 0) << "no zone before a run";
  EXPECT_FALSE(form1().Button1->isHidden());
  EXPECT_TRUE(form1().Memo1->isHidden());
  EXPECT_TRUE(form1().Label1->isHidden());
  EXPECT_TRUE(form2().isHidden());
  EXPECT_EQ(state().last_load_time, now_);
}

struct FailedStartup {
  const char* name;
  QByteArray input_dat;  // empty: no input.dat at all
  QString message;
};

class FailedStartupTest : public MainWindowTest,
                          public ::testing::WithParamInterface<FailedStartup> {};

TEST_P(FailedStartupTest, StartsWithoutDataAfterAnErrorBoxNamingTheFile) {
  if (!GetParam().input_dat.isEmpty()) WriteFile("input.dat", GetParam().input_dat);
  Start(/*with_input_dat=*/false);

  ASSERT_EQ(desktop_.boxes.size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.boxes[0].kind, RecordedBox::Kind::kError);
  EXPECT_EQ(desktop_.boxes[0].text,
            "Cannot read file " + folder_ + "/input.dat:\n" + GetParam().message + ".");
  EXPECT_EQ(form1().windowTitle(), kDesignTitle);
  EXPECT_TRUE(form1().Image1->pixmap().isNull()) << "no drawing";
  EXPECT_TRUE(form1().Button1->isHidden());
  EXPECT_TRUE(form1().Memo1->isHidden());
  EXPECT_TRUE(form1().isVisible()) << "the program stays usable through the menu";
  EXPECT_TRUE(form1().Wczytaj1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStartupTest,
    ::testing::Values(FailedStartup{"Missing", {}, "The specified file was not found"},
                      FailedStartup{"CommaDecimal", "1200\n15.5\n1,5\n",
                                    "Invalid numeric input (value 3 of 302)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cz::testing
