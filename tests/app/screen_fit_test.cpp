#include "app/screen_fit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include "app/archive/archive_window.h"
#include "recording_desktop.h"

namespace cz {
namespace {

struct FitCase {
  QRect outer;
  QRect available;
  QRect fitted;
};

class FittedOuterGeometryTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedOuterGeometryTest, StaysWithinTheAvailableArea) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FittedOuterGeometry(c.outer, c.available), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FittedOuterGeometryTest,
    ::testing::Values(
        // The main window's design size at the screen's corner fits a large screen as it is.
        FitCase{QRect(0, 0, 1316, 818), QRect(0, 0, 1920, 1170), QRect(0, 0, 1316, 818)},
        // On 1366 x 768 with a task bar of 28 it loses height, not its bottom strip.
        FitCase{QRect(0, 0, 1316, 818), QRect(0, 0, 1366, 740), QRect(0, 0, 1316, 740)},
        // The archive (1400 x 900 inside, as it was) narrower and lower, moved in from the right.
        FitCase{QRect(300, 200, 1416, 940), QRect(0, 0, 1366, 740), QRect(0, 0, 1366, 740)},
        // A window that sticks out below is moved up, its size kept.
        FitCase{QRect(100, 600, 400, 300), QRect(0, 0, 1366, 740), QRect(100, 440, 400, 300)},
        // A panel on the left and at the top.
        FitCase{QRect(0, 0, 800, 600), QRect(64, 24, 1302, 744), QRect(64, 24, 800, 600)},
        // No screen known: left alone.
        FitCase{QRect(0, 0, 800, 600), QRect(), QRect(0, 0, 800, 600)}));

// Whatever the screen, the archive window opens within its available area, frame included.
TEST(FitOnScreen, TheArchiveWindowOpensWithinTheScreen) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  testing::RecordingDesktop desktop;
  ArchiveWindow window(desktop, {}, QString());
  // Not shown yet: its place is the frame's, its size the inside's.
  const QRect outer(window.pos(),
                    window.size() + QSize(kAssumedFrame.left() + kAssumedFrame.right(),
                                          kAssumedFrame.top() + kAssumedFrame.bottom()));
  EXPECT_TRUE(available.contains(outer) || available.isEmpty())
      << outer.width() << "x" << outer.height() << " on " << available.width() << "x"
      << available.height();
  if (available.width() >= 1416 && available.height() >= 1020) {
    EXPECT_EQ(window.size(), QSize(1400, 980));
  }
}

}  // namespace
}  // namespace cz
