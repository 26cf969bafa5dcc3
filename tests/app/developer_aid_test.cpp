// The screenshot script's options.

#include <gtest/gtest.h>

#include "app/developer_aid.h"

namespace cz {
namespace {

// "-platform" and its value "xcb" stand between the program's name and the first known option:
// they must be passed over without ending the read or shifting the values that follow.
TEST(DeveloperAidTest, ReadsItsOptionsAndLeavesOthersAlone) {
  const DeveloperAid aid = ParseDeveloperAid({"cohesive-zone", "-platform", "xcb", "--load",
                                              "a.pzd", "--run", "--screenshot", "o.png", "--quit"});
  EXPECT_TRUE(aid.active());
  EXPECT_EQ(aid.load_file, "a.pzd");
  EXPECT_TRUE(aid.run);
  EXPECT_EQ(aid.screenshot_file, "o.png");
  EXPECT_TRUE(aid.quit);
}

TEST(DeveloperAidTest, ReadsTheSizeAndThePdfFiles) {
  const DeveloperAid aid = ParseDeveloperAid(
      {"cohesive-zone", "--size", "1600x1000", "--print", "p.pdf", "--report", "r.pdf"});
  EXPECT_TRUE(aid.active());
  EXPECT_EQ(aid.size, QSize(1600, 1000));
  EXPECT_EQ(aid.print_file, "p.pdf");
  EXPECT_EQ(aid.report_file, "r.pdf");
  // "big" cannot be read as width x height, so the size stays an empty QSize.
  EXPECT_TRUE(ParseDeveloperAid({"cohesive-zone", "--size", "big"}).size.isEmpty());
}

TEST(DeveloperAidTest, IsOffWithoutItsOptions) {
  EXPECT_FALSE(ParseDeveloperAid({"cohesive-zone"}).active());
  // "--load" as the last argument has no value to take, so it does not switch the aid on.
  EXPECT_FALSE(ParseDeveloperAid({"cohesive-zone", "--load"}).active()) << "no file given";
}

}  // namespace
}  // namespace cz
