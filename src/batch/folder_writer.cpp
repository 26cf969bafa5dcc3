#include "batch/folder_writer.h"

#include <stdexcept>
#include <utility>

namespace cz {

FolderWriter::FolderWriter(unsigned threads, std::size_t queued)
    : queued_(queued == 0 ? 1 : queued) {
  threads_.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { Work(); });
}

FolderWriter::~FolderWriter() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::future<std::string> FolderWriter::Submit(std::function<std::string()> write) {
  if (threads_.empty()) throw std::logic_error("a folder writer without threads");
  std::packaged_task<std::string()> task(std::move(write));
  std::future<std::string> result = task.get_future();
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < queued_; });
    waiting_.push_back(std::move(task));
  }
  changed_.notify_all();
  return result;
}

void FolderWriter::Work() {
  for (;;) {
    std::packaged_task<std::string()> task;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // ending, and every write handed over is done
      task = std::move(waiting_.front());
      waiting_.pop_front();
    }
    changed_.notify_all();
    task();  // what it throws goes to its future
  }
}

}  // namespace cz
