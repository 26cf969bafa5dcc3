// The main window's way into the archive: File > "Open archive..." (a folder) and "Open archive
// files..." (several files chosen at once), the load followed by the Run of a file chosen in the
// archive window, and the comparison with a run chosen there.

#include <memory>
#include <optional>

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include "app/archive/archive_window.h"
#include "app/charging/charging_window.h"
#include "app/insight/run_insight.h"
#include "app/welkora1.h"
#include "run/diagnosis_json.h"
#include "store/results_store.h"

namespace cz {

void TForm1::CreateArchiveCommand() {
  OpenArchive1 = new QAction(QStringLiteral("Open &archive..."), this);
  OpenArchive1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  connect(OpenArchive1, &QAction::triggered, this, &TForm1::OpenArchiveClick);
  Dane1->insertAction(Drukuj1, OpenArchive1);
  OpenArchiveFiles1 = new QAction(QStringLiteral("Open archive fi&les..."), this);
  OpenArchiveFiles1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
  connect(OpenArchiveFiles1, &QAction::triggered, this, &TForm1::OpenArchiveFilesClick);
  Dane1->insertAction(Drukuj1, OpenArchiveFiles1);
}

void TForm1::OpenArchiveClick() {
  const std::optional<QString> folder =
      desktop_.ChooseFolder(this, QStringLiteral("Choose the folder of the probe data files..."));
  if (folder && !folder->isEmpty()) OpenArchiveFolder(*folder);
}

void TForm1::OpenArchiveFilesClick() {
  const QStringList files = desktop_.ChooseFiles(
      this, QStringLiteral("Choose the probe data files of the archive..."), QString(),
      {QStringLiteral("Probe data files (*.pzd *.PZD)"), QStringLiteral("All files (*)")});
  if (!files.isEmpty()) OpenArchiveFiles(files);
}

ArchiveWindow& TForm1::OpenArchiveFolder(const QString& folder) {
  ArchiveWindow& window = ShowArchiveWindow();
  window.OpenFolder(folder);
  return window;
}

ArchiveWindow& TForm1::OpenArchiveFiles(const QStringList& files) {
  ArchiveWindow& window = ShowArchiveWindow();
  window.OpenFiles(files);
  return window;
}

ArchiveWindow& TForm1::ShowArchiveWindow() {
  if (archive_window_ == nullptr) {
    // A top-level window of its own, closed with the main window.
    archive_window_ = new ArchiveWindow(
        desktop_, [this](const QString& path) { LoadAndRun(path); }, DefaultStorePath());
    archive_window_->SetCompareRun([this](const QString& path, const std::string& document) {
      CompareWithArchiveRun(path, document);
    });
    ArchiveWindow* window = archive_window_;
    connect(this, &QObject::destroyed, [window] { delete window; });
    // The main window's load keys and Ctrl+Q do there what they do here. Not Ctrl+X: in a
    // window of tables it reads as a cut, and it would end the program.
    window->addAction(Wczytaj1);
    auto* exit = new QAction(QStringLiteral("Exit"), window);
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, Koniec1, &QAction::trigger);
    window->addAction(exit);
  }
  archive_window_->show();
  archive_window_->raise();
  return *archive_window_;
}

std::vector<HistoryRun> TForm1::ArchiveHistory(double data_date) const {
  std::vector<HistoryRun> history;
  if (archive_window_ == nullptr) return history;
  std::unique_ptr<ResultsStore> store;
  for (const ArchiveRow& row : archive_window_->archive().rows()) {
    if (!row.run.completed || row.dated_by_file_time) continue;
    if (row.run.data_date < data_date - kBaselineDays || row.run.data_date >= data_date) continue;
    std::optional<Diagnosis> diagnosis = row.run.diagnosis;
    if (!diagnosis && row.from_store) {
      // A run taken from the store keeps its diagnosis in its JSON document there.
      if (!store)
        store = std::make_unique<ResultsStore>(QFile::encodeName(DefaultStorePath()).toStdString());
      diagnosis = DiagnosisOfDocument(store->Document(row.key));
    }
    if (diagnosis) history.push_back({row.run.data_date, JudgedIndices(*diagnosis)});
  }
  return history;
}

void TForm1::CloseOtherWindows() {
  if (archive_window_ != nullptr) archive_window_->close();  // its runs are cancelled
  insight_->CloseWindows();
  if (charging_window_ != nullptr) charging_window_->close();  // kept, as the archive window is
}

// The stored state of the run when the results store has it, else a run of the file itself.
void TForm1::CompareWithArchiveRun(const QString& path, const std::string& document) {
  if (insight_->completed_run() == nullptr) {
    ShowErrorBox(QStringLiteral(
        "There is no completed run in this window to compare with: load a probe data file and "
        "run it first."));
    return;
  }
  raise();
  activateWindow();
  if (!document.empty()) {
    const nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(document, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object() && parsed.contains("state")) {
      insight_->CompareWithJson(parsed["state"], QFileInfo(path).fileName());
      return;
    }
  }
  insight_->CompareWithFile(path);
}

void TForm1::LoadAndRun(const QString& path) {
  raise();
  activateWindow();
  if (!LoadChosenFile(path)) return;
  run_from_archive_ = true;
  Button1Click();
  run_from_archive_ = false;
}

}  // namespace cz
