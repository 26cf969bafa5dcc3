// The test program's QGuiApplication, which text drawing needs (the font database), created
// once for all tests before the first one runs.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

#include "draw/canvas_text.h"

namespace {

class GuiApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[11] = "draw_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

TEST(GuiApplication, TextCanBeDrawn) { EXPECT_TRUE(cz::CanDrawText()); }

}  // namespace
