#pragma once
// The output folder's files written on threads of their own: a worker hands over the bytes of
// its run and goes on to the next probe file while they reach the disk (each file still whole
// or not at all, synced before it takes its name: export/whole_file.h), so that the wait for
// the disk no longer holds up the calculation.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cz {

class FolderWriter {
 public:
  // `threads` writing threads (none: nothing may be handed over); at most `queued` writes wait
  // for one at a time, beyond which Submit waits, so that the bytes waiting stay few.
  FolderWriter(unsigned threads, std::size_t queued);
  // Finishes every write handed over, then ends the threads.
  ~FolderWriter();
  FolderWriter(const FolderWriter&) = delete;
  FolderWriter& operator=(const FolderWriter&) = delete;

  // Hands `write` (which returns the failure lines of its files) to a writing thread; the
  // future gives what it returned, or rethrows what it threw.
  std::future<std::string> Submit(std::function<std::string()> write);

 private:
  void Work();

  const std::size_t queued_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::packaged_task<std::string()>> waiting_;  // under mutex_
  bool ending_ = false;                                    // under mutex_
  std::vector<std::thread> threads_;
};

}  // namespace cz
