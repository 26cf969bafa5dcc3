// The test program's QGuiApplication, which the picture and PDF writers need (the font
// database, the image encoders), created once for all tests before the first one runs. One
// program has one application: a second would be made while the first still stands.
#include <QGuiApplication>

#include "support/qt_environment.h"

namespace {

[[maybe_unused]] const auto* const kGuiEnvironment =
    cz::testing::AddQtApplication<QGuiApplication>("export_tests");

}  // namespace
