#pragma once
// An archive run in the background for the archive window: the files run on every core (from
// the results store where it holds them) while the window stays usable; rows, progress and the
// end come back on the window's thread.

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include "archive/archive_row.h"
#include "archive/archive_runner.h"

namespace cz {

class ArchiveJob : public QObject {
  Q_OBJECT

 public:
  explicit ArchiveJob(QObject* parent = nullptr);
  // Cancels a run still going and waits for the files being run to end.
  ~ArchiveJob() override;

  // Starts running `paths` with the store at `store_path` (none when empty). One run at a time.
  void Start(const QStringList& paths, const QString& store_path);
  void Cancel();
  bool running() const { return running_; }

  // Seconds left, estimated from the files run so far; negative before there is an estimate.
  double SecondsLeft(std::size_t done, std::size_t total) const;

 signals:
  void RowDone(std::shared_ptr<ArchiveRow> row);
  void Progress(std::size_t done, std::size_t total);
  // The run has ended (or was cancelled); `store_problem` says why the store was not used.
  void Finished(std::size_t from_store, std::size_t computed, std::size_t cancelled,
                const QString& store_problem);

 private:
  void Work(std::vector<std::string> paths, std::string store_path);

  std::thread thread_;
  std::atomic<bool> cancel_{false};
  bool running_ = false;
  QElapsedTimer clock_;
};

}  // namespace cz
