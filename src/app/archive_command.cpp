// The main window's way into the archive: File > "Open archive..." and the load followed by
// the Run of a file chosen in the archive window.

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

#include "app/archive_window.h"
#include "app/welkora1.h"

namespace cz {

void TForm1::CreateArchiveCommand() {
  OpenArchive1 = new QAction(QStringLiteral("Open &archive..."), this);
  connect(OpenArchive1, &QAction::triggered, this, &TForm1::OpenArchiveClick);
  Dane1->insertAction(Drukuj1, OpenArchive1);
}

void TForm1::OpenArchiveClick() {
  const QString folder = QFileDialog::getExistingDirectory(
      this, QStringLiteral("Choose the folder of the probe data files..."));
  if (!folder.isEmpty()) OpenArchiveFolder(folder);
}

ArchiveWindow& TForm1::OpenArchiveFolder(const QString& folder) {
  if (archive_window_ == nullptr) {
    // A top-level window of its own, closed with the main window.
    archive_window_ =
        new ArchiveWindow([this](const QString& path) { LoadAndRun(path); }, DefaultStorePath());
    ArchiveWindow* window = archive_window_;
    connect(this, &QObject::destroyed, [window] { delete window; });
  }
  archive_window_->show();
  archive_window_->raise();
  archive_window_->OpenFolder(folder);
  return *archive_window_;
}

void TForm1::LoadAndRun(const QString& path) {
  raise();
  activateWindow();
  if (LoadChosenFile(path)) Button1Click();
}

}  // namespace cz
