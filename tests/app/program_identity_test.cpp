// The desktop program keeps its settings and its cache under one organisation and application
// name, whatever name the running application was given.

#include "app/program_identity.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "support/tool_runner.h"

namespace cz {
namespace {

TEST(ProgramIdentityTest, SettingsAndCacheShareTheProgramsNames) {
  testing::ScratchFolder scratch;
  const QByteArray cache_home = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(scratch.path().string()));
  QCoreApplication::setApplicationName(QStringLiteral("app_tests"));  // a test program's name
  const QString settings = OpenProgramSettings()->fileName();
  EXPECT_TRUE(settings.endsWith(QStringLiteral("/FurnaceWorks/cohesive-zone.ini")))
      << settings.toStdString();
  const QString cache = ProgramCacheFolder();
  EXPECT_TRUE(cache.endsWith(QStringLiteral("/FurnaceWorks/cohesive-zone"))) << cache.toStdString();
  EXPECT_EQ(cache.toStdString(), (scratch / "FurnaceWorks/cohesive-zone").string());
  EXPECT_TRUE(QFileInfo(cache).isDir()) << "made when missing";
  if (cache_home.isNull()) {
    qunsetenv("XDG_CACHE_HOME");
  } else {
    qputenv("XDG_CACHE_HOME", cache_home);
  }
}

}  // namespace
}  // namespace cz
