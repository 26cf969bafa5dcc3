#include "app/progress_runner.h"

#include <exception>
#include <memory>

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace cz {
namespace {

constexpr int kPollMs = 50;

void ShowProgress(QProgressDialog& dialog, ExportProgress& progress) {
  if (dialog.wasCanceled() && !progress.cancelled) {  // the Cancel button, Escape or the close
    progress.cancelled = true;
    dialog.setLabelText(QStringLiteral("Cancelling..."));
  }
  const int percent = progress.percent;
  if (percent == ExportProgress::kBusy) {
    dialog.setRange(0, 0);  // a busy bar
  } else {
    dialog.setRange(0, 100);
    dialog.setValue(percent);
  }
}

}  // namespace

bool RunWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(ExportProgress&)>& job) {
  ExportProgress progress;
  std::exception_ptr failure;
  const std::unique_ptr<QThread> worker(QThread::create([&] {
    try {
      job(progress);
    } catch (...) {
      failure = std::current_exception();
    }
  }));

  QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 100, parent);
  dialog.setWindowTitle(QStringLiteral("Export"));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  dialog.setMinimumDuration(0);
  QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                   [&] { ShowProgress(dialog, progress); });
  QTimer poll;
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] { ShowProgress(dialog, progress); });

  QEventLoop loop;
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  poll.start();
  dialog.show();
  loop.exec();
  worker->wait();
  ShowProgress(dialog, progress);
  if (failure) std::rethrow_exception(failure);
  return !progress.cancelled;
}

}  // namespace cz
