#include "batch/progress_meter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/pseudo_terminal.h"

namespace cz {
namespace {

TEST(ProgressLineTest, DoneRateAndTimeLeft) {
  EXPECT_EQ(ProgressLine(0, 2000, 0.0), "0/2000 files");
  EXPECT_EQ(ProgressLine(100, 2000, 4.0), "100/2000 files, 25.0 files/s, 1:16 left");
  EXPECT_EQ(ProgressLine(10, 2000, 20.0), "10/2000 files, 0.5 files/s, 1:06:20 left");
  EXPECT_EQ(ProgressLine(2000, 2000, 80.0), "2000/2000 files, 25.0 files/s");
}

TEST(ProgressMeterTest, SilentWhenNotATerminal) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    ProgressMeter meter(3, file);
    for (int i = 0; i < 3; ++i) meter.FileDone();
    meter.Clear();
  }
  EXPECT_EQ(std::ftell(file), 0L);
  std::fclose(file);
}

// A pseudo-terminal the meter draws on: the far end reads what it drew.
class MeterScreen {
 public:
  MeterScreen() {
    if (!terminal_.ok()) return;
    screen_ = std::fopen(terminal_.name().c_str(), "w");
    ::fcntl(terminal_.far_end(), F_SETFL, O_NONBLOCK);
  }
  ~MeterScreen() {
    if (screen_ != nullptr) std::fclose(screen_);
  }
  MeterScreen(const MeterScreen&) = delete;
  MeterScreen& operator=(const MeterScreen&) = delete;
  const testing::PseudoTerminal& terminal() const { return terminal_; }
  std::FILE* screen() const { return screen_; }
  std::string Shown() const {
    std::string shown;
    char bytes[4096];
    for (ssize_t count; (count = ::read(terminal_.far_end(), bytes, sizeof bytes)) > 0;)
      shown.append(bytes, count);
    return shown;
  }

 private:
  testing::PseudoTerminal terminal_;
  std::FILE* screen_ = nullptr;
};

TEST(ProgressMeterTest, RedrawsOnlyOnATerminalThatCanRedraw) {
  MeterScreen terminal;
  CZ_SKIP_WITHOUT_PSEUDO_TERMINAL(terminal.terminal());
  ASSERT_NE(terminal.screen(), nullptr);
  const int fd = ::fileno(terminal.screen());
  EXPECT_TRUE(CanRedrawLine(fd, "xterm-256color"));
  EXPECT_TRUE(CanRedrawLine(fd, nullptr));
  EXPECT_FALSE(CanRedrawLine(fd, "dumb"));
  std::FILE* file = std::tmpfile();
  EXPECT_FALSE(CanRedrawLine(::fileno(file), "xterm"));
  std::fclose(file);
}

TEST(ProgressMeterTest, NoControlCodesOnADumbTerminal) {
  {
    const testing::PseudoTerminal probe;
    CZ_SKIP_WITHOUT_PSEUDO_TERMINAL(probe);
  }
  const char* const saved = std::getenv("TERM");
  const std::string saved_term = saved != nullptr ? saved : "";
  for (const char* term : {"xterm", "dumb"}) {
    ::setenv("TERM", term, 1);
    MeterScreen terminal;
    ASSERT_NE(terminal.screen(), nullptr);
    {
      ProgressMeter meter(2, terminal.screen());
      meter.FileDone();
      meter.FileDone();
    }
    const std::string shown = terminal.Shown();
    if (std::string(term) == "dumb") {
      EXPECT_EQ(shown, "");
    } else {
      EXPECT_NE(shown.find("2/2 files"), std::string::npos) << shown;
      EXPECT_NE(shown.find("\033[K"), std::string::npos);
    }
  }
  if (saved != nullptr) {
    ::setenv("TERM", saved_term.c_str(), 1);
  } else {
    ::unsetenv("TERM");
  }
}

}  // namespace
}  // namespace cz
