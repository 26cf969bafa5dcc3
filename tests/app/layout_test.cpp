// Where the drawing area and the results text go at run time.

#include <QLabel>
#include <QPlainTextEdit>

#include "app/layout_rules.h"
#include "main_window_fixture.h"

namespace cz::testing {
namespace {

struct LayoutCase {
  QSize outer;
  QRect drawing_area;
  QRect results_text;
};

TEST(LayoutRulesTest, FollowTheOuterSizeOfTheWindow) {
  const QRect design_image(409, 23, 271, 357);
  const QRect design_memo(18, 23, 226, 193);
  const LayoutCase cases[] = {
      {{1316, 818}, {400, 23, 816, 668}, {20, 23, 280, 668}},
      // 1300 / 4.7 = 276.6 (up), 1000 / 4.7 = 212.77 (up), 1024 / 4.7 = 217.87 (up),
      // 1200 / 4.7 = 255.32 (down)
      {{1300, 782}, {400, 23, 800, 632}, {20, 23, 277, 632}},
      {{1000, 600}, {400, 23, 500, 450}, {20, 23, 240, 450}},
      {{1024, 768}, {400, 23, 524, 618}, {20, 23, 240, 618}},
      {{1200, 700}, {400, 23, 700, 550}, {20, 23, 255, 550}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.outer.width() << " x " << c.outer.height());
    EXPECT_EQ(LaidOutDrawingArea(design_image, c.outer), c.drawing_area);
    EXPECT_EQ(LaidOutResultsText(design_memo, c.outer), c.results_text);
  }
}

const QRect kDesignImage(409, 23, 271, 357);
const QRect kDesignMemo(18, 23, 226, 193);

// The rules' places for the case, the text and the picture at least a gap apart.
void ExpectApart(const LayoutCase& c) {
  SCOPED_TRACE(::testing::Message() << c.outer.width() << " x " << c.outer.height());
  const QRect text = LaidOutResultsText(kDesignMemo, c.outer);
  const QRect picture = LaidOutDrawingArea(kDesignImage, c.outer);
  EXPECT_EQ(picture, c.drawing_area);
  EXPECT_EQ(text, c.results_text);
  EXPECT_GE(picture.left() - (text.right() + 1), 20);
}

// In a narrow window the results text keeps the width of its tables, and the picture the width
// of its title and its legend: it takes its right margin, then the space before it.
TEST(LayoutRulesTest, ANarrowWindowKeepsTheTablesAndThePictureWhole) {
  const LayoutCase cases[] = {
      {{960, 600}, {400, 23, 500, 450}, {20, 23, 240, 450}},  // the margin 100 - 40
      {{900, 600}, {380, 23, 500, 450}, {20, 23, 240, 450}},  // margin 20, left 400 - 20
      {{800, 600}, {280, 23, 500, 450}, {20, 23, 240, 450}},  // left a gap after the text
      {{640, 480}, {280, 23, 340, 330}, {20, 23, 240, 330}},  // no more room than that
      {{200, 100}, {280, 23, 0, 0}, {20, 23, 240, 0}},
  };
  for (const LayoutCase& c : cases) ExpectApart(c);
}

// On a wide screen the results text, a fixed share of the width, would reach into the picture:
// the picture then starts a gap after it, its right edge where it was.
TEST(LayoutRulesTest, KeepTheTextAndThePictureApartAtAnyWidth) {
  const LayoutCase cases[] = {
      // 1786 / 4.7 = 380: the text ends at 400, the picture begins 20 after it.
      {{1786, 1000}, {420, 23, 1266, 850}, {20, 23, 380, 850}},
      {{1690, 1000}, {400, 23, 1190, 850}, {20, 23, 360, 850}},
      {{1700, 1000}, {402, 23, 1198, 850}, {20, 23, 362, 850}},
      {{1920, 1200}, {449, 23, 1371, 1050}, {20, 23, 409, 1050}},
      {{2560, 1440}, {585, 23, 1875, 1290}, {20, 23, 545, 1290}},
  };
  for (const LayoutCase& c : cases) {
    ExpectApart(c);
    EXPECT_EQ(LaidOutDrawingArea(kDesignImage, c.outer).right() + 1, c.outer.width() - 100);
  }
}

TEST(LayoutRulesTest, KeepTheTopOfTheControl) {
  EXPECT_EQ(LaidOutDrawingArea(QRect(0, 40, 10, 10), QSize(1316, 818)).top(), 40);
  EXPECT_EQ(LaidOutResultsText(QRect(0, 7, 10, 10), QSize(1316, 818)).top(), 7);
}

using WindowLayoutTest = MainWindowTest;

TEST_F(WindowLayoutTest, AppliesTheRulesToTheWindowsOuterSize) {
  Start();
  const QSize frame = form1().frameGeometry().size() - form1().size();
  form1().resize(QSize(1316, 818) - frame);
  ASSERT_EQ(form1().frameGeometry().size(), QSize(1316, 818));

  EXPECT_EQ(form1().LayOutDrawingArea(), QSize(816, 668));
  form1().ShowResultsText();

  EXPECT_EQ(form1().Image1->geometry(), QRect(400, 23, 816, 668));
  EXPECT_EQ(form1().Memo1->geometry(), QRect(20, 23, 280, 668));
  EXPECT_FALSE(form1().Memo1->isHidden());
  EXPECT_FALSE(form1().Label1->isHidden());
}

}  // namespace
}  // namespace cz::testing
