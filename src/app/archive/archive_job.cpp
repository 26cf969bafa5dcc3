/*
 * Runs a list of files on a thread of its own and hands the results to the thread the object lives
 * on. Start resets the flags and launches Work, which opens the store, runs the files and posts
 * the end back as a queued call. running_ is written on the object's thread alone and is a plain
 * bool; cancel_ is shared between threads and is atomic.
 */
#include "app/archive/archive_job.h"

#include <QFile>
#include <QMetaObject>

#include "store/results_store.h"
#include "zone/ring_parallelism.h"

namespace cz {

ArchiveJob::ArchiveJob(QObject* parent) : QObject(parent) {
  qRegisterMetaType<std::shared_ptr<ArchiveRow>>();
  qRegisterMetaType<std::size_t>("std::size_t");
}

ArchiveJob::~ArchiveJob() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void ArchiveJob::Start(const QStringList& paths, const QString& store_path) {
  if (running_) return;
  // A finished run leaves its thread joinable, and assigning over a joinable std::thread ends the
  // program.
  if (thread_.joinable()) thread_.join();
  std::vector<std::string> files;
  for (const QString& path : paths) files.push_back(QFile::encodeName(path).toStdString());
  cancel_ = false;
  running_ = true;
  clock_.start();
  // Many files keep the cores busy by themselves, one per worker.
  SetRingParallelism(false);
  thread_ = std::thread(&ArchiveJob::Work, this, std::move(files),
                        QFile::encodeName(store_path).toStdString());
}

void ArchiveJob::Cancel() { cancel_ = true; }

double ArchiveJob::SecondsLeft(std::size_t done, std::size_t total) const {
  // 20 s for 10 of 40 files is 2 s a file, so 60 s for the 30 left.
  if (done == 0 || !clock_.isValid()) return -1;
  const double seconds = static_cast<double>(clock_.elapsed()) / 1000.0;
  return seconds / static_cast<double>(done) * static_cast<double>(total - done);
}

// On the job's own thread: every signal is queued to the window's thread.
void ArchiveJob::Work(std::vector<std::string> paths, std::string store_path) {
  std::unique_ptr<ResultsStore> store;
  if (!store_path.empty()) store = std::make_unique<ResultsStore>(store_path);
  ArchiveRunSettings settings;
  // hardware_concurrency may return 0.
  settings.workers = std::max(1u, std::thread::hardware_concurrency());
  settings.store = store.get();
  settings.cancel = &cancel_;
  settings.progress = [this](std::size_t done, std::size_t total) { emit Progress(done, total); };
  const ArchiveRunReport report = RunArchiveFiles(paths, settings, [this](ArchiveRow&& row) {
    emit RowDone(std::make_shared<ArchiveRow>(std::move(row)));
  });
  const QString problem = QString::fromStdString(report.store_problem);
  QMetaObject::invokeMethod(
      this,
      [this, report, problem] {
        // Cleared before Finished goes out, so a slot of it can call Start again.
        running_ = false;
        SetRingParallelism(true);
        emit Finished(report.from_store, report.computed, report.cancelled, problem);
      },
      Qt::QueuedConnection);
}

}  // namespace cz
