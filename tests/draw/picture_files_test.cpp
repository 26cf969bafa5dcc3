// Writes the pictures of the constructed zone into the build directory, to be looked at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include "data/calc_state.h"
#include "picture_test_support.h"

namespace cz {
namespace {

QString PictureDir() {
  const QString dir = QStringLiteral(CZ_BINARY_DIR "/draw_pictures");
  QDir().mkpath(dir);
  return dir;
}

TEST(PictureFiles, ConstructedZoneIsWrittenAsPng) {
  ResetState();
  testing::SetLevels(testing::ConstructedZone());
  testing::SetLayers(12);
  const QString dir = PictureDir();
  EXPECT_TRUE(testing::DrawZonePicture(800, 610).save(dir + "/zone_800x610.png"));
  EXPECT_TRUE(testing::DrawWindowsPicture(800, 610).save(dir + "/windows_800x610.png"));
  testing::SetLayers(12);
  EXPECT_TRUE(testing::DrawWindowsPicture(271, 357).save(dir + "/windows_271x357.png"));
}

}  // namespace
}  // namespace cz
