#include "batch/progress_meter.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cz {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string Duration(double seconds) {
  const long long whole = std::llround(seconds);
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

std::string ProgressLine(std::size_t done, std::size_t total, double elapsed_seconds) {
  std::string line = std::to_string(done) + "/" + std::to_string(total) + " files";
  if (done == 0 || !(elapsed_seconds > 0)) return line;
  const double rate = static_cast<double>(done) / elapsed_seconds;
  char text[64];
  std::snprintf(text, sizeof text, ", %.1f files/s", rate);
  line += text;
  if (done < total) line += ", " + Duration(static_cast<double>(total - done) / rate) + " left";
  return line;
}

bool CanRedrawLine(int fd, const char* term) {
  return ::isatty(fd) == 1 && !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

ProgressMeter::ProgressMeter(std::size_t total, std::FILE* terminal) : total_(total) {
  if (terminal != nullptr && CanRedrawLine(::fileno(terminal), std::getenv("TERM"))) {
    terminal_ = terminal;
  }
}

ProgressMeter::~ProgressMeter() { Finish(); }

void ProgressMeter::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", terminal_);
  std::fflush(terminal_);
  shown_ = false;
  last_draw_ = {};  // drawn again with the next file
}

void ProgressMeter::FileDone() {
  ++done_;
  if (terminal_ == nullptr) return;
  const Clock::time_point now = Clock::now();
  if (done_ < total_ && now - last_draw_ < kRedrawInterval) return;
  last_draw_ = now;
  Draw();
}

void ProgressMeter::Finish() {
  Clear();
  terminal_ = nullptr;
}

void ProgressMeter::Draw() {
  const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
  std::fflush(stdout);  // the results so far stand above the line
  std::fprintf(terminal_, "\r\033[K%s", ProgressLine(done_, total_, elapsed).c_str());
  std::fflush(terminal_);
  shown_ = true;
}

}  // namespace cz
