#pragma once
// The one Qt application of a test program (QApplication for the window tests, QGuiApplication
// where only drawing and its text rendering need one), made before the first test runs
// (gtest_main owns main()), on the offscreen platform unless the environment names another,
// with one screen of 1920 x 1200 (offscreen-screen.json) where the windows open at their design
// sizes.
// Register it once per test program, in one of its files:
//
//   [[maybe_unused]] const auto* const kQt =
//       cz::testing::AddQtApplication<QGuiApplication>("draw_tests");

#include <gtest/gtest.h>

#include <QtGlobal>
#include <memory>
#include <string>
#include <utility>

namespace cz::testing {

template <class Application>
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  explicit QtApplicationEnvironment(std::string program_name) : name_(std::move(program_name)) {}

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      qputenv("QT_QPA_PLATFORM",
              "offscreen:configfile=" CZ_SOURCE_DIR "/tests/support/offscreen-screen.json");
    }
    argv_[0] = name_.data();
    application_ = std::make_unique<Application>(argc_, argv_);
    // The tests close windows without running an event loop that could end.
    Application::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override { application_.reset(); }

 private:
  std::string name_;
  int argc_ = 1;
  char* argv_[2] = {nullptr, nullptr};
  std::unique_ptr<Application> application_;
};

template <class Application>
::testing::Environment* AddQtApplication(const char* program_name) {
  return ::testing::AddGlobalTestEnvironment(
      new QtApplicationEnvironment<Application>(program_name));
}

}  // namespace cz::testing
