#pragma once
// Progress of a batch on standard error, for a person at a terminal: files done of all, the
// rate and the time left, on one line that is redrawn in place. Silent when standard error is
// not a terminal (a log file or a pipe gets only the files' own lines) and on a terminal that
// cannot redraw a line (TERM=dumb: an editor's shell buffer, say), which would show the
// control codes as text.

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace cz {

// "120/2000 files, 35.2 files/s, 0:53 left" (no rate and time before the first file is done).
std::string ProgressLine(std::size_t done, std::size_t total, double elapsed_seconds);

// Whether a line can be redrawn in place on the stream `fd`: a terminal, and `term` (the value
// of TERM, null when unset) not "dumb".
bool CanRedrawLine(int fd, const char* term);

class ProgressMeter {
 public:
  // Shows progress on `terminal` when a line can be redrawn there, else stays silent (and for
  // a null `terminal`).
  ProgressMeter(std::size_t total, std::FILE* terminal);
  ~ProgressMeter();
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  // Removes the progress line so that other text can go to the terminal.
  void Clear();
  // One more file done; the line is redrawn at most ten times a second, and for the last file.
  void FileDone();
  // Removes the line for good.
  void Finish();

 private:
  using Clock = std::chrono::steady_clock;
  void Draw();

  std::size_t total_;
  std::FILE* terminal_ = nullptr;  // null when silent
  std::size_t done_ = 0;
  bool shown_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_draw_{};
};

}  // namespace cz
