// The program from the keyboard: in every menu of the main window and of the archive window
// each command has a mnemonic of its own, the window commands have shortcuts that no other
// command of the window takes, and the archive window answers Ctrl+W as the main window does.

#include <map>
#include <set>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "app/archive/archive_window.h"
#include "app/insight/run_insight.h"
#include "main_window_fixture.h"
#include "probe_variants.h"

namespace cz::testing {
namespace {

// The mnemonic of a caption, upper-cased ("E&xit" gives 'X'); none for a caption without one.
QChar MnemonicOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is an ampersand
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return QChar();
}

// Menus whose entries are a list of things (files, series), not commands.
bool IsList(const QMenu& menu) {
  return menu.title() == "Recent &files" || menu.title() == "&Series";
}

// Every menu of a menu bar, submenus included, with the bar's own titles as one more "menu".
void CollectMenus(const QList<QAction*>& actions, std::vector<const QMenu*>& menus) {
  for (const QAction* action : actions) {
    if (action->menu() == nullptr) continue;
    menus.push_back(action->menu());
    CollectMenus(action->menu()->actions(), menus);
  }
}

class KeyboardTest : public MainWindowTest {
 protected:
  ArchiveWindow& OpenArchive() {
    ArchiveWindow& window =
        form1().OpenArchiveFiles({QString::fromStdString(SamplePath("2023-11-05.pzd"))});
    if (window.running()) {
      QSignalSpy finished(&window, &ArchiveWindow::RunFinished);
      EXPECT_TRUE(finished.wait(120000));
    }
    return window;
  }

  // The problems of one window's menus: a mnemonic used twice in one menu (or in the bar), a
  // command without one, a shortcut taken by two commands.
  std::vector<std::string> ProblemsOf(const QMainWindow& window) {
    std::vector<std::string> problems;
    const QString where = window.windowTitle().left(20) + ": ";
    const auto twice = [&](const QString& menu, const QList<QAction*>& actions, bool commands) {
      std::set<QChar> seen;
      for (const QAction* action : actions) {
        if (action->isSeparator() || action->isWidgetType()) continue;
        const QChar mnemonic = MnemonicOf(action->text());
        if (mnemonic.isNull()) {
          if (commands)
            problems.push_back(
                (where + menu + " '" + action->text() + "' has no mnemonic").toStdString());
          continue;
        }
        if (!seen.insert(mnemonic).second) {
          problems.push_back((where + menu + ": " + mnemonic + " twice").toStdString());
        }
      }
    };
    twice("menu bar", window.menuBar()->actions(), true);
    std::vector<const QMenu*> menus;
    CollectMenus(window.menuBar()->actions(), menus);
    std::map<QString, QString> shortcuts;
    const auto take = [&](const QAction* action) {
      for (const QKeySequence& key : action->shortcuts()) {
        const QString text = key.toString();
        const auto [it, fresh] = shortcuts.emplace(text, action->text());
        if (!fresh && it->second != action->text()) {
          problems.push_back(
              (where + text + " for both '" + it->second + "' and '" + action->text() + "'")
                  .toStdString());
        }
      }
    };
    for (const QMenu* menu : menus) {
      twice(menu->title(), menu->actions(), !IsList(*menu));
      for (const QAction* action : menu->actions()) take(action);
    }
    for (const QAction* action : window.actions()) take(action);
    return problems;
  }
};

TEST_F(KeyboardTest, EveryMenuOfEveryWindowHasUniqueMnemonicsAndShortcuts) {
  Start();
  ArchiveWindow& archive = OpenArchive();
  for (const QMainWindow* window :
       {static_cast<const QMainWindow*>(&form1()), static_cast<const QMainWindow*>(&archive)}) {
    const std::vector<std::string> problems = ProblemsOf(*window);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  }
}

// The window commands, each with a shortcut of its own.
TEST_F(KeyboardTest, TheWindowCommandsHaveShortcuts) {
  Start();
  ArchiveWindow& archive = OpenArchive();
  RunInsight& insight = *form1().insight();
  for (const QAction* action :
       {insight.details_action(), insight.compare_action(), insight.stop_action(),
        form1().OpenArchive1, form1().OpenArchiveFiles1, form1().Wczytaj1, form1().Koniec1}) {
    EXPECT_FALSE(action->shortcut().isEmpty()) << action->text().toStdString();
  }
  std::vector<const QMenu*> menus;
  CollectMenus(archive.menuBar()->actions(), menus);
  ASSERT_FALSE(menus.empty());
  for (const QAction* action : menus.front()->actions()) {  // the "&Archive" menu
    if (action->isSeparator()) continue;
    EXPECT_FALSE(action->shortcut().isEmpty()) << action->text().toStdString();
  }
}

// Ctrl+W is the load in the archive window too (it used to close the archive), Ctrl+X there
// nothing; Enter on the table opens the selected file in the main window.
TEST_F(KeyboardTest, CtrlWLoadsAndEnterOpensTheSelectedRowInTheArchiveWindow) {
  Start();
  ArchiveWindow& archive = OpenArchive();
  archive.activateWindow();
  QApplication::setActiveWindow(&archive);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&archive));

  QTest::keyClick(&archive, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(desktop_.dialog_settings.size(), 1u) << "the open dialog of the load";
  EXPECT_TRUE(archive.isVisible()) << "the archive stays open";
  QTest::keyClick(&archive, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(desktop_.end_program_codes.empty()) << "Ctrl+X is no exit in a window of tables";
  EXPECT_TRUE(archive.isVisible());

  archive.SelectRow(0);
  archive.table().setFocus();
  QTest::keyClick(&archive.table(), Qt::Key_Return);
  EXPECT_EQ(desktop_.Describe(), kSampleRunBoxes);
  EXPECT_FALSE(form1().Memo1->isHidden()) << "the file loaded and run in the main window";
  EXPECT_TRUE(form1().windowTitle().endsWith("2023-11-05"));
}

}  // namespace
}  // namespace cz::testing
