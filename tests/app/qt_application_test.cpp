// The one QApplication of the window tests, created before the first test, on the offscreen
// platform unless another one is asked for.

#include <QApplication>

#include "support/qt_environment.h"

namespace {

[[maybe_unused]] const auto* const kEnvironment =
    cz::testing::AddQtApplication<QApplication>("app_tests");

}  // namespace
