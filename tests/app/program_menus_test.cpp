// The commands added beside the design's: recent files, the window's place kept between
// sessions, Help > About, View > "Scale and legend" over the picture (never in it).

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSettings>

#include "app/recent_files.h"
#include "main_window_fixture.h"
#include "picture_probe.h"

namespace cz::testing {
namespace {

using ProgramMenusTest = MainWindowTest;

QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions()) captions.append(action->text());
  return captions;
}

// The archive opens over a folder or over several files chosen at once: two commands side by
// side, each with the dialog its choice needs.
TEST_F(ProgramMenusTest, TheArchiveOpensOverAFolderOrOverChosenFiles) {
  Start();
  const QStringList captions = Captions(*form1().Dane1);
  const qsizetype folder = captions.indexOf("Open &archive...");
  ASSERT_GE(folder, 0) << captions.join(" | ").toStdString();
  ASSERT_LT(folder + 1, captions.size());
  EXPECT_EQ(captions[folder + 1], "Open archive fi&les...");
  EXPECT_EQ(captions[folder + 2], "&Print...");
}

TEST_F(ProgramMenusTest, RecentFilesKeepTheLastEightNewestFirstAndGreyMissingOnes) {
  Start();
  QStringList loaded;
  for (int i = 1; i <= 9; ++i) {
    loaded.prepend(SampleVariant(QString("probe-%1.pzd").arg(QChar('a' + i)), {}));
    Load(loaded.first());
  }
  ASSERT_EQ(desktop_.Describe(), "no boxes");
  Load(loaded[3]);  // again: moves to the top
  QFile::remove(loaded[1]);

  const QList<QAction*> entries = form1().RecentFiles1->actions();
  ASSERT_EQ(entries.size(), 8);
  EXPECT_EQ(entries[0]->data().toString(), loaded[3]);
  EXPECT_EQ(entries[1]->data().toString(), loaded[0]);
  EXPECT_FALSE(entries[2]->data().toString() == loaded[3]);
  // Greyed when shown: the menu is filled again when it opens.
  emit form1().RecentFiles1->aboutToShow();
  const QList<QAction*> shown = form1().RecentFiles1->actions();
  EXPECT_TRUE(shown[0]->isEnabled());
  EXPECT_FALSE(shown[2]->isEnabled()) << "loaded[1], removed since";

  // Kept for the next session.
  EXPECT_EQ(RecentFiles(*OpenProgramSettings()).Files().first(), loaded[3]);
}

TEST_F(ProgramMenusTest, ChoosingARecentFileLoadsIt) {
  Start();
  const QString path = SampleVariant("2023-11-05.pzd", {});
  Load(path);
  Load(SampleVariant("other-2023-11-19.pzd", {}));
  QAction* older = form1().RecentFiles1->actions()[1];
  ASSERT_EQ(older->data().toString(), path);

  older->trigger();

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  EXPECT_EQ(form1().windowTitle(), "Cohesive zone and coke layers situation - 2023-11-05");
  EXPECT_FALSE(form1().Button1->isHidden());
}

TEST_F(ProgramMenusTest, TheWindowComesBackWhereItWasClosed) {
  Start();
  form1().resize(1100, 700);
  form1().move(40, 30);
  form1().close();
  const QRect closed = form1().geometry();

  Start(/*with_input_dat=*/false);  // the folder holds it already
  EXPECT_EQ(form1().geometry(), closed);
}

TEST_F(ProgramMenusTest, AboutNamesTheVersionTheLicenceAndWhereInputDatIsRead) {
  Start();
  form1().About1->trigger();
  ASSERT_EQ(desktop_.about_boxes.size(), 1u);
  const QString text = desktop_.about_boxes[0].second;
  EXPECT_TRUE(text.contains(QString("Version ") + CZ_VERSION)) << text.toStdString();
  EXPECT_TRUE(text.contains("Licence:"));
  EXPECT_TRUE(text.contains(folder_ + "/input.dat")) << text.toStdString();
}

TEST_F(ProgramMenusTest, ScaleAndLegendAreDrawnOverThePictureNeverIntoIt) {
  Start();
  Load(SampleVariant("2023-11-05.pzd", {}));
  form1().Button1Click();
  ASSERT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
  EXPECT_TRUE(form1().ScaleAndLegend1->isChecked()) << "on by default";
  EXPECT_EQ(Captions(*form1().View1).first(), "&Scale and legend");
  const QImage design = form1().picture().DesignPicture();
  EXPECT_EQ(form1().Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32), design)
      << "the drawing area holds the design's picture";

  const QImage shown = form1().picture().ShownPicture();
  EXPECT_NE(shown, design);
  form1().ScaleAndLegend1->setChecked(false);
  EXPECT_EQ(form1().picture().ShownPicture(), design);
  EXPECT_EQ(form1().picture().DesignPicture(), design);

  // Another overlay goes over the scale and legend; an empty one takes it away.
  form1().ScaleAndLegend1->setChecked(true);
  form1().picture().SetPictureOverlay(
      "mark", [](QPainter& painter, QSize) { painter.fillRect(QRect(0, 0, 5, 5), Qt::magenta); });
  EXPECT_EQ(form1().picture().ShownPicture().pixelColor(2, 2), QColor(Qt::magenta));
  form1().picture().SetPictureOverlay("mark", nullptr);
  EXPECT_EQ(form1().picture().ShownPicture(), shown);
}

}  // namespace
}  // namespace cz::testing
