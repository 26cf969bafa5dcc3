#include "batch/progress_meter.h"

#include <gtest/gtest.h>

#include <cstdio>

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

}  // namespace
}  // namespace cz
