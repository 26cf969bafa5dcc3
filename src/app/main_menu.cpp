// The main window's menus: "&File" with the design's three commands and the ones added beside
// them, "&View" and "&Help". Each menu is built by its own function.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/recent_files.h"
#include "app/welkora1.h"

namespace cz {

void TForm1::CreateMenu() {
  CreateFileMenu();
  CreateArchiveCommand();  // "Open archive..." in the "&File" menu
  CreateViewMenu();
  CreateRunInsight();  // adds its commands to the "&View" menu
  CreateToolsMenu();   // charging_menu.cpp
  CreateHelpMenu();
}

void TForm1::CreateFileMenu() {
  Dane1 = menuBar()->addMenu(QStringLiteral("&File"));

  // The design's shortcut first, the platform's usual one beside it.
  Wczytaj1 = Dane1->addAction(QStringLiteral("&Input data file..."));
  Wczytaj1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_O)});
  connect(Wczytaj1, &QAction::triggered, this, &TForm1::Wczytaj1Click);

  RecentFiles1 = Dane1->addMenu(QStringLiteral("Recent &files"));
  RefreshRecentFilesMenu();
  // Filled again each time it opens, so that files removed meanwhile show greyed.
  connect(RecentFiles1, &QMenu::aboutToShow, this, &TForm1::RefreshRecentFilesMenu);
  Dane1->addSeparator();

  Drukuj1 = Dane1->addAction(QStringLiteral("&Print..."));
  Drukuj1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(Drukuj1, &QAction::triggered, this, &TForm1::Drukuj1Click);

  PrintReport1 = Dane1->addAction(QStringLiteral("Print &report..."));
  PrintReport1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  connect(PrintReport1, &QAction::triggered, this, &TForm1::PrintReportClick);
  Dane1->addSeparator();

  ExportPicture1 = Dane1->addAction(QStringLiteral("Export pic&ture..."));
  ExportPicture1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
  connect(ExportPicture1, &QAction::triggered, this, &TForm1::ExportPictureClick);
  ExportResults1 = Dane1->addAction(QStringLiteral("Export re&sults..."));
  ExportResults1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(ExportResults1, &QAction::triggered, this, &TForm1::ExportResultsClick);
  Dane1->addSeparator();

  Koniec1 = Dane1->addAction(QStringLiteral("&Exit"));
  Koniec1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
  connect(Koniec1, &QAction::triggered, this, &TForm1::Koniec1Click);
}

void TForm1::RefreshRecentFilesMenu() {
  FillRecentFilesMenu(*RecentFiles1, recent_files_->Files(),
                      [this](const QString& path) { LoadChosenFile(path); });
}

void TForm1::CreateViewMenu() {
  View1 = menuBar()->addMenu(QStringLiteral("&View"));
  ScaleAndLegend1 = View1->addAction(QStringLiteral("&Scale and legend"));
  ScaleAndLegend1->setCheckable(true);
  ScaleAndLegend1->setChecked(true);
  ScaleAndLegend1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  picture_->SetScaleAndLegend(ScaleAndLegend1->isChecked());
  connect(ScaleAndLegend1, &QAction::toggled, this,
          [this](bool on) { picture_->SetScaleAndLegend(on); });
  // Offered in the warning boxes of files opened from the archive; not kept past the session.
  WarningsInListOnly1 =
      View1->addAction(QStringLiteral("&Warnings of later runs in the list only"));
  WarningsInListOnly1->setCheckable(true);
}

void TForm1::CreateHelpMenu() {
  Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
  About1 = Help1->addAction(QStringLiteral("&About..."));
  About1->setShortcut(QKeySequence::HelpContents);
  connect(About1, &QAction::triggered, this, &TForm1::AboutClick);
}

}  // namespace cz
