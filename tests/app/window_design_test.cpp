// The two windows as they are created at program start.

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "main_window_fixture.h"

namespace cz::testing {
namespace {

using WindowDesignTest = MainWindowTest;

TEST_F(WindowDesignTest, MainWindowHasTheDesignedClientAreaAtTheTopLeftCorner) {
  Start();
  EXPECT_EQ(form1().pos(), QPoint(0, 0));
  EXPECT_EQ(form1().width(), 1300);
  // The form's height takes in the menu bar, so the central widget's top is subtracted. With a
  // menu 20 pixels high the form would be 780 tall. Whatever lies beneath the central widget
  // counts in the 760.
  EXPECT_EQ(form1().height() - form1().centralWidget()->y(), 760) << "client area below the menu";
  const Qt::WindowFlags flags = form1().windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  // QFontInfo describes the font the system matched, whereas QFont repeats the request, so a
  // substitute of another size shows up here.
  EXPECT_EQ(QFontInfo(form1().font()).pixelSize(), 11);
  EXPECT_EQ(QFontInfo(form1().font()).styleHint(), QFont::SansSerif);
}

TEST_F(WindowDesignTest, ControlsSitWhereTheyWereDesigned) {
  Start(/*with_input_dat=*/false);  // nothing laid out at start-up
  // QRect takes x, y, width and height, relative to the control's parent. Memo1 thus ends at y 216
  // (23 + 193), 43 pixels above Button1.
  EXPECT_EQ(form1().Image1->geometry(), QRect(409, 23, 271, 357));
  EXPECT_EQ(form1().Memo1->geometry(), QRect(18, 23, 226, 193));
  EXPECT_EQ(form1().Button1->geometry(), QRect(34, 259, 75, 25));
  EXPECT_EQ(form1().Label1->pos(), QPoint(100, 4));
  EXPECT_EQ(form1().Label1->text(), "Results:");
  EXPECT_EQ(form1().Button1->text(), "&Run");
  EXPECT_TRUE(form1().Memo1->isReadOnly());
  EXPECT_EQ(form1().Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(form1().Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form1().Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form1().StatusBar1->height(), 19);
  // The text is looked for in a QLabel inside the bar, not in the bar's own message; findChild
  // gives null if there is none.
  EXPECT_FALSE(form1().StatusBar1->findChild<QLabel*>()->text().isEmpty());
}

TEST_F(WindowDesignTest, TheFileMenuHasItsThreeCommandsWithShortcutsAndTheArchive) {
  Start();
  EXPECT_EQ(form1().Dane1->title(), "&File");
  const QList<QAction*> actions = form1().Dane1->actions();
  // The loop below indexes four actions, so a shorter list has to end the test here. A separator
  // would count as an action too.
  ASSERT_EQ(actions.size(), 4);
  const std::pair<QString, QKeySequence> expected[] = {
      {"&Input data file...", QKeySequence("Ctrl+W")},
      {"Open &archive...", QKeySequence()},
      {"&Print...", QKeySequence("Ctrl+P")},
      {"&Exit", QKeySequence("Ctrl+X")},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(actions[i]->text(), expected[i].first);
    EXPECT_EQ(actions[i]->shortcut(), expected[i].second);
  }
}

TEST_F(WindowDesignTest, ExitClosesTheMainWindow) {
  Start();
  // No event loop turns between the trigger and the check, so the window has to close within the
  // call.
  form1().Koniec1->trigger();
  EXPECT_FALSE(form1().isVisible());
}

TEST_F(WindowDesignTest, TheProgressWindowIsCreatedHiddenWithItsBar) {
  Start();
  EXPECT_TRUE(form2().isHidden());
  EXPECT_TRUE(form2().isWindow());
  EXPECT_EQ(form2().windowTitle(), "Progress...");
  EXPECT_EQ(form2().size(), QSize(246, 42));
  EXPECT_EQ(form2().minimumSize(), form2().maximumSize()) << "fixed single border";
  EXPECT_EQ(form2().pos(), QPoint(390, 315));
  EXPECT_FALSE(form2().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(form2().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // The bar ends at x 241 (6 + 235), 5 pixels short of the window's width.
  EXPECT_EQ(form2().ProgressBar1->geometry(), QRect(6, 12, 235, 16));
  EXPECT_EQ(form2().ProgressBar1->minimum(), 0);
  EXPECT_EQ(form2().ProgressBar1->maximum(), 100);
}

}  // namespace
}  // namespace cz::testing
