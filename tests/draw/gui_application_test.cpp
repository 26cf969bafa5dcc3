// The test program's QGuiApplication, which text drawing needs (the font database), created
// once for all tests before the first one runs.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "draw/canvas_text.h"
#include "support/qt_environment.h"

namespace {

[[maybe_unused]] const auto* const kGuiEnvironment =
    cz::testing::AddQtApplication<QGuiApplication>("draw_tests");

TEST(GuiApplication, TextCanBeDrawn) { EXPECT_TRUE(cz::CanDrawText()); }

}  // namespace
