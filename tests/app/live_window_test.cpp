// The window stays live while a run computes: the calculation runs on its own thread, the bar's
// positions and the boxes reach the window on its own thread in the run's order, each box
// holds the run until it is answered, and the window handles its events meanwhile.

#include <vector>

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "main_window_fixture.h"
#include "picture_probe.h"
#include "probe_variants.h"

namespace cz::testing {
namespace {

// Counts the paint events a widget receives while the window's run is computing.
class PaintsDuringRun : public QObject {
 public:
  PaintsDuringRun(QWidget& widget, const TForm1& form1) : form1_(form1) {
    widget.installEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && form1_.Running()) ++count;
    return false;
  }

 private:
  const TForm1& form1_;
};

struct SeenPosition {
  int value;
  bool on_gui_thread;
  bool while_running;
};

class LiveWindowTest : public MainWindowTest {
 protected:
  void LoadVariant(const LineChanges& changes) {
    Start();
    Load(SampleVariant("2023-11-05.pzd", changes));
    ASSERT_EQ(desktop_.Describe(), "no boxes");
  }
};

TEST_F(LiveWindowTest, TheBarsPositionsReachTheWindowsThreadWhileTheRunGoesOn) {
  LoadVariant({});
  std::vector<SeenPosition> seen;
  QObject::connect(form2().ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
    seen.push_back({value, QThread::currentThread() == form1().thread(), form1().Running()});
    form1().Image1->update();  // asks for a paint, which only an event loop delivers
  });
  PaintsDuringRun paints(*form1().Image1, form1());
  bool timer_fired_while_running = false;
  QTimer::singleShot(0, &form1(), [&] { timer_fired_while_running = form1().Running(); });

  form1().Button1Click();

  ASSERT_EQ(seen.size(), 4u);
  const int expected[] = {20, 50, 80, 100};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].value, expected[i]);
    EXPECT_TRUE(seen[i].on_gui_thread);
    EXPECT_TRUE(seen[i].while_running) << "seen while the calculation goes on";
  }
  EXPECT_TRUE(timer_fired_while_running) << "the window's timers run during the run";
  EXPECT_GT(paints.count, 0) << "the drawing area repainted during the run";
  EXPECT_FALSE(form1().Running());
  EXPECT_FALSE(form1().Memo1->isHidden()) << "the run completed";
}

TEST_F(LiveWindowTest, EachBoxHoldsTheRunUntilItIsAnswered) {
  LoadVariant(DoubtfulAtEveryPoint());
  const QString doubtful = "Dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane";
  std::vector<int> bar_at_each_box;
  desktop_.while_warning_open = [&] {
    if (desktop_.boxes.back().text != doubtful) return;
    QTest::qWait(30);  // the box stays open; the run must not go on meanwhile
    bar_at_each_box.push_back(form2().ProgressBar1->value());
    EXPECT_TRUE(form1().Running());
  };

  form1().Button1Click();

  EXPECT_EQ(bar_at_each_box, std::vector<int>(8, 20)) << "stage 2 waits for the eighth box";
  EXPECT_GE(form2().ProgressBar1->value(), 50) << "and goes on once it is closed";
}

TEST_F(LiveWindowTest, TheRunLeavesItsStateInTheWindowAndChangesNothingWhileItComputes) {
  LoadVariant({});
  const CalcState before = state();
  bool state_untouched_while_running = false;
  bool load_offered_while_running = true;
  desktop_.while_warning_open = nullptr;
  QObject::connect(form2().ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
    if (value != 50) return;
    // The window's own record is the loaded one until the run hands its record back.
    state_untouched_while_running = state().softening_level[1] == before.softening_level[1] &&
                                    state().data_lines == before.data_lines;
    load_offered_while_running = form1().Wczytaj1->isEnabled();
  });

  form1().Button1Click();

  EXPECT_TRUE(state_untouched_while_running);
  EXPECT_FALSE(load_offered_while_running) << "no load while a run uses the state";
  EXPECT_TRUE(form1().Wczytaj1->isEnabled());
  EXPECT_GT(state().coke_window_count, 0) << "the run's results are the window's";
  EXPECT_NE(state().softening_level[1], 0.0);
  // The results text was written from the same record.
  EXPECT_TRUE(form1().Memo1->toPlainText().contains("2023-11-05"));
}

// The idle close can come while the calculation runs with no box open: the window closes at
// once, the run shows no box over the closed window and the command returns.
TEST_F(LiveWindowTest, TheIdleCloseDuringTheCalculationClosesTheWindowAndTheRunEnds) {
  LoadVariant(FlatZone());  // the run would end with the flat-zone box
  QObject::connect(form2().ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
    if (value != 50) return;
    now_ += 1.5;
    form1().Timer1Timer();
  });

  form1().Button1Click();

  EXPECT_FALSE(form1().isVisible());
  EXPECT_FALSE(form1().Running());
  EXPECT_TRUE(desktop_.warnings().empty()) << "no box after the close: " << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
}

// The program ends while the calculation runs (its last window closed, or the end asked for):
// every event loop is left, the run is abandoned at its next call to the window, and the
// command returns without showing anything more.
TEST_F(LiveWindowTest, TheEndOfTheProgramDuringTheCalculationAbandonsTheRun) {
  LoadVariant({});
  QObject::connect(form2().ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
    if (value == 50) QCoreApplication::exit(0);
  });

  form1().Button1Click();

  EXPECT_FALSE(form1().Running());
  EXPECT_EQ(form2().ProgressBar1->value(), 50) << "nothing after the end reached the window";
  EXPECT_TRUE(form1().Memo1->isHidden()) << "the run was abandoned";
  EXPECT_EQ(desktop_.Describe(), "no boxes");
  // The application's event loops work again for whatever runs next in this process.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

}  // namespace
}  // namespace cz::testing
