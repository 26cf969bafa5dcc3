// File > "Open archive..." and "Open archive files...": what the dialogs offer, what a cancelled
// dialog leaves (no archive window), and what the chosen folder or files open.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "app/archive/archive_window.h"
#include "main_window_fixture.h"

namespace cz::testing {
namespace {

// The archive windows open now.
std::vector<ArchiveWindow*> ArchiveWindows() {
  std::vector<ArchiveWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<ArchiveWindow*>(widget); window && window->isVisible()) {
      windows.push_back(window);
    }
  }
  return windows;
}

class ArchiveCommandTest : public MainWindowTest {
 protected:
  // Copies of the samples in a folder of the test's own.
  QString ArchiveFolder(const std::vector<const char*>& names) {
    const QString archive = folder_ + "/archive";
    EXPECT_TRUE(QDir().mkpath(archive));
    for (const char* name : names) {
      EXPECT_TRUE(QFile::copy(QString::fromStdString(SamplePath(name)), archive + "/" + name));
    }
    return archive;
  }

  // The one archive window, once its files have run.
  ArchiveWindow* OpenedWindow() {
    const std::vector<ArchiveWindow*> windows = ArchiveWindows();
    if (windows.size() != 1) {
      ADD_FAILURE() << windows.size() << " archive windows open";
      return nullptr;
    }
    if (windows[0]->running()) {
      QSignalSpy finished(windows[0], &ArchiveWindow::RunFinished);
      EXPECT_TRUE(finished.wait(120000));
    }
    return windows[0];
  }

  std::vector<std::string> RowPaths(const ArchiveWindow& window) {
    std::vector<std::string> paths;
    for (const ArchiveRow& row : window.archive().rows()) paths.push_back(row.run.path);
    return paths;
  }
};

TEST_F(ArchiveCommandTest, OpenArchiveAsksForAFolderAndOpensNothingWhenCancelled) {
  Start();
  form1().OpenArchiveClick();
  EXPECT_EQ(desktop_.folder_dialogs,
            std::vector<QString>({"Choose the folder of the probe data files..."}));
  EXPECT_TRUE(ArchiveWindows().empty());
  EXPECT_TRUE(desktop_.boxes.empty()) << desktop_.Describe();
}

TEST_F(ArchiveCommandTest, OpenArchiveRunsTheChosenFoldersFiles) {
  Start();
  const QString archive = ArchiveFolder({"2023-11-05.pzd"});
  desktop_.folder_to_choose = archive;
  form1().OpenArchiveClick();
  ArchiveWindow* window = OpenedWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Archive - " + QDir::toNativeSeparators(archive));
  EXPECT_EQ(RowPaths(*window),
            std::vector<std::string>({(archive + "/2023-11-05.pzd").toStdString()}));
  EXPECT_TRUE(desktop_.boxes.empty()) << desktop_.Describe();
}

TEST_F(ArchiveCommandTest, OpenArchiveFilesOffersProbeFilesAndOpensNothingWhenCancelled) {
  Start();
  form1().OpenArchiveFilesClick();
  ASSERT_EQ(desktop_.files_dialogs.size(), 1u);
  EXPECT_EQ(desktop_.files_dialogs[0].title, "Choose the probe data files of the archive...");
  EXPECT_EQ(desktop_.files_dialogs[0].filters,
            QStringList({"Probe data files (*.pzd *.PZD)", "All files (*)"}));
  EXPECT_TRUE(ArchiveWindows().empty());
}

// Only the files chosen, not the rest of their folder.
TEST_F(ArchiveCommandTest, OpenArchiveFilesRunsTheChosenFilesAlone) {
  Start();
  const QString archive = ArchiveFolder({"2023-11-05.pzd", "2023-11-19.pzd"});
  desktop_.files_to_choose = {archive + "/2023-11-19.pzd"};
  form1().OpenArchiveFilesClick();
  ArchiveWindow* window = OpenedWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Archive - 1 files");
  EXPECT_EQ(RowPaths(*window),
            std::vector<std::string>({(archive + "/2023-11-19.pzd").toStdString()}));
}

}  // namespace
}  // namespace cz::testing
