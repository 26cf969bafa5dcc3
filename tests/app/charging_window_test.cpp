// Tools > "Charging simulation...": the window on the example programme, recomputed at each
// edit, beside the run's rings, compared with a second programme, and its files.

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include "app/charging/charging_programme_editor.h"
#include "app/charging/charging_window.h"
#include "app/insight/run_insight.h"
#include "charging/expected_direction.h"
#include "charging/furnace_inputs.h"
#include "charging/programme_file.h"
#include "main_window_fixture.h"

namespace cz::testing {
namespace {

class ChargingWindowTest : public MainWindowTest {
 protected:
  ChargingWindow& Open() {
    form1().ChargingSimulation1->trigger();
    return form1().ShowChargingWindow();
  }

  QString Cell(QTableWidget* table, int row, int column) {
    return table->item(row, column) ? table->item(row, column)->text() : QString();
  }

  // Pixels of the section drawn in the wall-impact red (nothing else in it is that red).
  static int RedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 180 && c.green() < 60 && c.blue() < 60) ++count;
      }
    }
    return count;
  }

  QString WriteProgramme(const QString& name, const charging::Programme& p) {
    return WriteFile(name, QByteArray::fromStdString(charging::FormatProgramme(p)));
  }
};

TEST_F(ChargingWindowTest, ToolsMenuOpensTheWindowOnTheExampleProgramme) {
  Start();
  ASSERT_NE(form1().Tools1, nullptr);
  EXPECT_EQ(form1().Tools1->title(), "&Tools");
  EXPECT_EQ(form1().ChargingSimulation1->text(), "&Charging simulation...");
  EXPECT_EQ(form1().ChargingSimulation1->shortcut(), QKeySequence("Ctrl+Shift+C"));
  ChargingWindow& window = Open();
  EXPECT_TRUE(window.isVisible());
  ASSERT_TRUE(window.result().has_value()) << window.status_label()->text().toStdString();
  EXPECT_EQ(window.ring_table()->rowCount(), 8);
  EXPECT_EQ(Cell(window.ring_table(), 0, 0), "1");
  // No run yet: the run's ring O/C and the probes are left blank, and the window says so.
  EXPECT_EQ(Cell(window.ring_table(), 0, 4), "-");
  EXPECT_NE(window.agreement_label()->text().indexOf("Run the probe data file"), -1);
  EXPECT_NE(window.editor()->Figure("length_m"), nullptr);
  EXPECT_EQ(desktop_.Describe(), "no boxes");
}

TEST_F(ChargingWindowTest, AfterARunTheRingsSitBesideTheRunsRingsAndProbes) {
  Start();
  Load(QString::fromStdString(SamplePath("2023-11-05.pzd")));
  form1().Button1Click();
  const CalcState* run = form1().insight()->completed_run();
  ASSERT_NE(run, nullptr) << desktop_.Describe();
  ChargingWindow& window = Open();
  const std::array<double, 8> ratio = charging::RunRingOreCokeRatio(*run);
  const std::array<double, 8> eta = charging::ProbeCoUtilisation(*run);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Cell(window.ring_table(), k, 4), QString::number(ratio[k], 'f', 2)) << k;
    EXPECT_EQ(Cell(window.ring_table(), k, 7), QString::number(eta[k], 'f', 3)) << k;
  }
  EXPECT_NE(window.agreement_label()->text().indexOf("Spearman rho"), -1);
  // The direction taken from the run's diagnosis, stated beside the rings.
  const charging::ExpectedDirection direction = charging::ExpectedDirectionOfRun(*run);
  ASSERT_TRUE(direction.known);
  EXPECT_EQ(window.expected_direction_label()->text().toStdString(),
            charging::DirectionText(direction));
  // The reference sample's diagnosis: a sound inverted V with legs at the reserve cap, neither
  // a charging consequence.
  EXPECT_NE(window.expected_direction_label()->text().indexOf(
                "(inverted-v-zone, legs-capped): keep the programme"),
            -1)
      << window.expected_direction_label()->text().toStdString();
  // A second programme is held against it.
  charging::Programme other = charging::DefaultProgramme();
  for (charging::ChutePosition& p : other.batches[1].positions) p.angle_deg += 2.0;
  ASSERT_TRUE(window.CompareWith(WriteProgramme("other.txt", other)));
  EXPECT_EQ(window.comparison_heading_label()->text().split('\n').last().toStdString(),
            charging::MoveAgainstDirection(direction, *window.result(),
                                           charging::SimulateCharging(other, window.furnace())));
  // A new load takes the run away from beside the rings, and its run brings it back.
  Load(QString::fromStdString(SamplePath("2024-01-10.pzd")));
  EXPECT_EQ(Cell(window.ring_table(), 0, 4), "-");
  form1().Button1Click();
  const std::array<double, 8> next =
      charging::RunRingOreCokeRatio(*form1().insight()->completed_run());
  EXPECT_EQ(Cell(window.ring_table(), 0, 4), QString::number(next[0], 'f', 2));
}

TEST_F(ChargingWindowTest, EditingRecomputesAtOnceAndABadCellKeepsTheLastResult) {
  Start();
  ChargingWindow& window = Open();
  const double before = window.result()->rings[7].ore_coke_ratio;
  QDoubleSpinBox* stockline = window.editor()->Figure("level_m");
  stockline->setValue(1.8);
  const double after = window.result()->rings[7].ore_coke_ratio;
  EXPECT_NE(after, before);
  QTableWidget* positions = window.editor()->positions();
  positions->item(2, 2)->setText("35,5");  // a decimal comma
  EXPECT_NE(window.status_label()->text().indexOf("Position row 3: the angle \"35,5\""), -1)
      << window.status_label()->text().toStdString();
  EXPECT_EQ(window.result()->rings[7].ore_coke_ratio, after);
  positions->item(2, 2)->setText("36.0");
  EXPECT_EQ(window.status_label()->text().indexOf("Position row"), -1);
}

TEST_F(ChargingWindowTest, WallImpactIsSaidInRedAndNeverClampedSilently) {
  Start();
  ChargingWindow& window = Open();
  EXPECT_EQ(window.status_label()->text().indexOf("Wall impact"), -1);
  EXPECT_EQ(RedPixels(window.SectionPicture(QSize(640, 470))), 0);
  QTableWidget* positions = window.editor()->positions();
  positions->item(6, 2)->setText("55.0");  // the ore's first position, far out
  ASSERT_TRUE(window.result().has_value()) << window.status_label()->text().toStdString();
  EXPECT_NE(window.status_label()->text().indexOf("Wall impact"), -1);
  EXPECT_NE(window.status_label()->text().indexOf("batch O at 55.0 deg"), -1)
      << window.status_label()->text().toStdString();
  EXPECT_NE(window.status_label()->styleSheet().indexOf("#c00000"), -1);
  EXPECT_NE(window.TableLines().join('\n').indexOf(" at "), -1);     // the impact's depth
  EXPECT_GT(RedPixels(window.SectionPicture(QSize(640, 470))), 30);  // the path drawn in red
}

TEST_F(ChargingWindowTest, BurdenThatStopsOnTheChuteIsAnErrorNamingTheAngle) {
  Start();
  ChargingWindow& window = Open();
  // Ore slowed to 0.2 m/s where it meets the chute, and friction more than the 38 degree
  // slope can carry: g (cos b - mu sin b) = -1.3 m/s2 along the chute.
  window.editor()->Figure("entry_speed_m_s")->setValue(0.2);
  window.editor()->Figure("ore.friction")->setValue(1.5);
  EXPECT_FALSE(window.result().has_value());
  EXPECT_NE(window.status_label()->text().indexOf("at the chute angle 38.0 degrees the burden "
                                                  "stops on the chute"),
            -1)
      << window.status_label()->text().toStdString();
  EXPECT_NE(window.status_label()->styleSheet().indexOf("#c00000"), -1);
  window.editor()->Figure("ore.friction")->setValue(0.45);
  EXPECT_TRUE(window.result().has_value());
}

TEST_F(ChargingWindowTest, FitToAProfileSetsTheAnglesAndKeepsTheProfileInTheStatus) {
  Start();
  ChargingWindow& window = Open();
  // A profile the simulation makes itself with coke at 37.6 and ore at 29.3 degrees.
  charging::Programme made = charging::DefaultProgramme();
  made.coke.repose_inner_deg = made.coke.repose_outer_deg = 37.6;
  made.ore.repose_inner_deg = made.ore.repose_outer_deg = 29.3;
  const charging::ChargingResult r = charging::SimulateCharging(made, window.furnace());
  QByteArray csv = "radius_m,depth_m\n";
  for (std::size_t i = 0; i < r.layers.back().depth_m.size(); i += 25) {
    csv += QByteArray::number(r.grid_cell_m * static_cast<double>(i), 'f', 3) + ',' +
           QByteArray::number(r.layers.back().depth_m[i], 'f', 4) + '\n';
  }
  ASSERT_TRUE(window.FitToProfile(WriteFile("profile.csv", csv))) << desktop_.Describe();
  EXPECT_NEAR(window.editor()->Figure("coke.repose_inner_deg")->value(), 37.6, 0.3)
      << window.status_label()->text().toStdString();
  EXPECT_NEAR(window.editor()->Figure("ore.repose_outer_deg")->value(), 29.3, 0.3);
  EXPECT_NE(window.status_label()->text().indexOf("Measured profile"), -1);
  // An edit afterwards keeps the profile beside the programme, with its new distance.
  window.editor()->Figure("ore.repose_inner_deg")->setValue(35.0);
  EXPECT_NE(window.status_label()->text().indexOf("With the angles above the rms of the shape is"),
            -1);
  // Another programme opened starts without the fit.
  ASSERT_TRUE(window.OpenProgramme(WriteProgramme("next.txt", charging::DefaultProgramme())));
  EXPECT_EQ(window.status_label()->text().indexOf("Measured profile"), -1);
}

TEST_F(ChargingWindowTest, CompareProgrammesShowsBothAndTheirDifferences) {
  Start();
  ChargingWindow& window = Open();
  charging::Programme other = charging::DefaultProgramme();
  for (charging::ChutePosition& p : other.batches[1].positions) p.angle_deg += 2.0;
  desktop_.file_to_choose = WriteProgramme("other.txt", other);
  ASSERT_TRUE(window.CompareWith(*desktop_.file_to_choose));
  QTableWidget* table = window.comparison_table();
  ASSERT_EQ(table->rowCount(), 8);
  for (int k = 0; k < 8; ++k) {
    const double a = Cell(table, k, 1).toDouble(), b = Cell(table, k, 2).toDouble();
    EXPECT_NEAR(Cell(table, k, 3).toDouble(), b - a, 0.011) << k;
  }
  EXPECT_NE(Cell(table, 7, 3).toDouble(), 0.0);  // more ore at the wall
}

TEST_F(ChargingWindowTest, BadProgrammeFileIsRefusedWithItsLineAndTheEditorKeepsItsOwn) {
  Start();
  ChargingWindow& window = Open();
  const QString before = window.editor()->order()->text();
  const QString bad =
      WriteFile("bad.txt", "format = cz-charging-programme 1\n[chute]\nlength_m = 3,2\n");
  EXPECT_FALSE(window.OpenProgramme(bad));
  ASSERT_EQ(desktop_.errors().size(), 1u);
  EXPECT_NE(desktop_.errors()[0].text.indexOf("bad.txt, line 3"), -1);
  EXPECT_EQ(window.editor()->order()->text(), before);
}

TEST_F(ChargingWindowTest, SavedProgrammeReadsBackAsEditedAndTheTableExports) {
  Start();
  ChargingWindow& window = Open();
  window.editor()->Figure("ore.friction")->setValue(0.5);
  const QString saved = folder_ + "/saved.txt";
  ASSERT_TRUE(window.SaveProgramme(saved)) << desktop_.Describe();
  const charging::Programme back = charging::ReadProgrammeFile(saved.toStdString());
  EXPECT_DOUBLE_EQ(back.ore.friction, 0.5);
  EXPECT_EQ(back.sequence, (std::vector<std::string>{"C", "O"}));
  const QString table = folder_ + "/rings.txt";
  ASSERT_TRUE(window.ExportTable(table));
  QFile file(table);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_EQ(text, window.TableLines().join('\n') + '\n');
  EXPECT_NE(text.indexOf("O/C sim"), -1);
  // A programme that cannot be saved says so in the desktop's sentence, naming the file.
  const QString nowhere = folder_ + "/no-such-folder/saved.txt";
  EXPECT_FALSE(window.SaveProgramme(nowhere));
  ASSERT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.errors()[0].text,
            "Cannot write file " + nowhere + ":\nNo such file or directory.");
}

}  // namespace
}  // namespace cz::testing
