// The legend over the picture follows the run: while the flat-zone box of a run waits, the
// window already shows what the final picture's legend says ("none, the zone is too flat"),
// never the "not computed" of the first picture.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>

#include "app/main_window_fixture.h"
#include "app/probe_variants.h"
#include "draw/picture_overlay.h"

namespace cz::testing {
namespace {

// The overlays of the window painted over a white picture of the window's picture size.
QImage OverlaysOver(const TForm1& form1) {
  QImage blank(form1.picture().DesignPicture().size(), QImage::Format_RGB32);
  blank.fill(Qt::white);
  return WithOverlays(blank, form1.picture().PictureOverlays());
}

// Keeps what the overlay widget painted last: the overlays as they were at its last paint.
class LastPaint : public QObject {
 public:
  explicit LastPaint(const TForm1& form1) : form1_(form1) {}
  QImage painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = OverlaysOver(form1_);
    return false;
  }

 private:
  const TForm1& form1_;
};

using LegendTest = MainWindowTest;

TEST_F(LegendTest, TheFlatZoneBoxWaitsOverTheLegendOfTheComputedWindows) {
  Start();
  form1().ScaleAndLegend1->setChecked(true);
  QWidget* overlay = form1().Image1->findChild<QWidget*>();
  ASSERT_NE(overlay, nullptr);
  LastPaint last_paint(form1());
  overlay->installEventFilter(&last_paint);
  Load(SampleVariant("flat.pzd", FlatZone()));

  QImage on_opening;
  QImage on_screen;
  QImage due;
  desktop_.while_warning_open = [&] {
    on_opening = last_paint.painted;    // what the screen shows as the box opens
    QCoreApplication::processEvents();  // what the screen shows while the box waits
    on_screen = last_paint.painted;
    due = OverlaysOver(form1());
  };
  form1().Button1Click();

  // The flat-zone box comes last, after the capped reserve levels of the variant's rings.
  ASSERT_FALSE(desktop_.warnings().empty()) << desktop_.Describe();
  EXPECT_EQ(desktop_.warnings().back().text, kFlatZone);
  ASSERT_FALSE(due.isNull());
  EXPECT_TRUE(on_opening == due) << "the box opened over the legend of the first picture";
  EXPECT_TRUE(on_screen == due) << "the legend of the first picture stayed on the screen";
  EXPECT_TRUE(due == OverlaysOver(form1())) << "the legend changed after the box";
}

}  // namespace
}  // namespace cz::testing
