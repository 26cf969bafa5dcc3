#include "app/calculation_thread.h"

#include <thread>
#include <utility>

#include <QEventLoop>
#include <QMetaObject>
#include <QObject>

#include "data/calc_state.h"
#include "platform/errors.h"

namespace cz {

// One call from the worker, waiting for the GUI thread. `cancelled` and `done` are set on the
// GUI thread only (by Abandon and by the call itself), so a call abandoned before it ran never
// runs and touches nothing of the worker's, which has gone on by then.
struct CalculationThread::Pending {
  std::function<void()> call;
  std::exception_ptr failure;
  bool done = false;
  bool cancelled = false;
};

CalculationThread::CalculationThread(QObject& gui_context) : gui_context_(gui_context) {}

CalculationThread::~CalculationThread() = default;

void CalculationThread::Run(const std::function<void()>& command) {
  {
    const std::lock_guard lock(mutex_);
    abandoned_ = false;
  }
  running_ = true;
  CalcState worker_state = state();  // what the worker starts from and leaves behind
  std::exception_ptr failure;
  bool finished = false;  // guarded by mutex_
  QEventLoop loop;
  std::thread worker([&] {
    state() = std::move(worker_state);
    try {
      command();
    } catch (...) {
      failure = std::current_exception();
    }
    worker_state = std::move(state());
    const std::lock_guard lock(mutex_);
    finished = true;
    // Posted to the loop: delivered once it runs, even if it has not started yet.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  bool done = false;
  {
    const std::lock_guard lock(mutex_);
    done = finished;
  }
  if (!done) loop.exec();
  {
    const std::lock_guard lock(mutex_);
    done = finished;
  }
  if (!done) Abandon();  // the loop was ended from outside: the program is ending
  worker.join();
  state() = std::move(worker_state);
  running_ = false;
  if (failure) std::rethrow_exception(failure);
}

void CalculationThread::CallOnGui(const std::function<void()>& call) {
  auto pending = std::make_shared<Pending>();
  pending->call = call;
  std::unique_lock lock(mutex_);
  if (abandoned_) throw ProgramEnd(0);
  waiting_ = pending;
  QMetaObject::invokeMethod(
      &gui_context_,
      [this, pending] {
        if (pending->cancelled) return;
        try {
          pending->call();
        } catch (...) {
          pending->failure = std::current_exception();
        }
        const std::lock_guard answer_lock(mutex_);
        pending->done = true;
        answered_.notify_all();
      },
      Qt::QueuedConnection);
  answered_.wait(lock, [&] { return pending->done || abandoned_; });
  waiting_.reset();
  if (!pending->done) throw ProgramEnd(0);
  if (pending->failure) std::rethrow_exception(pending->failure);
}

void CalculationThread::Abandon() {
  const std::lock_guard lock(mutex_);
  abandoned_ = true;
  if (waiting_) waiting_->cancelled = true;
  answered_.notify_all();
}

}  // namespace cz
