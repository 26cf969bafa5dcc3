#pragma once
// The Qt application that drawing in the test process needs (text rendering), made once for
// the whole test program: include this header in the one test file that registers it.

#include <gtest/gtest.h>

#include <memory>

#include "batch/headless_gui.h"

namespace cz::testing {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { gui_ = std::make_unique<HeadlessGui>("batch_tests"); }
  void TearDown() override { gui_.reset(); }

 private:
  std::unique_ptr<HeadlessGui> gui_;
};

}  // namespace cz::testing
