#pragma once
// Runs one calculation command (the run sequence) on a worker thread while the window stays
// live, and carries the worker's calls to the user interface back to the GUI thread.
//
// The calculation state is one record per thread. The worker starts with a copy of the GUI
// thread's record (the loaded data and the results so far) and its record is copied back when
// the command ends, however it ends: the window then holds exactly the state the run left,
// values stored before a failure included. While the command runs the GUI thread's record is
// not touched by the worker; the window keeps its state-changing commands disabled meanwhile.
//
// Calls from the worker to the GUI (boxes, progress, pictures) run one at a time in the order
// made, the worker waiting for each to return, so a box blocks the run until it is answered.
// The GUI thread runs an event loop while it waits for the command, so it repaints and its
// timers fire. If that loop is ended from outside (the program is ending), the command is
// abandoned: the call it waits for, and any call it makes later, throws ProgramEnd on the
// worker, and the GUI thread waits for the worker to finish before it goes on.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace cz {

class CalculationThread {
 public:
  // Calls are delivered to the GUI thread through `gui_context`'s event queue.
  explicit CalculationThread(QObject& gui_context);
  ~CalculationThread();
  CalculationThread(const CalculationThread&) = delete;
  CalculationThread& operator=(const CalculationThread&) = delete;

  // GUI thread: runs `command` on a worker thread with a copy of this thread's calculation
  // state and takes the worker's state back afterwards. Returns when the command has ended;
  // rethrows its exception. Not re-entrant.
  void Run(const std::function<void()>& command);

  // Worker thread: runs `call` on the GUI thread and waits for it; an exception it throws is
  // rethrown here. Throws ProgramEnd once the command has been abandoned.
  void CallOnGui(const std::function<void()>& call);

  // True while a command runs (GUI thread).
  bool running() const { return running_; }

 private:
  struct Pending;

  void Abandon();

  QObject& gui_context_;
  bool running_ = false;
  std::mutex mutex_;
  std::condition_variable answered_;
  bool abandoned_ = false;            // guarded by mutex_
  std::shared_ptr<Pending> waiting_;  // the call the worker waits for; guarded by mutex_
};

}  // namespace cz
