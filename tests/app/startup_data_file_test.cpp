// Where the start-up read looks for input.dat: the working folder first, then the installed
// data folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/startup_data_file.h"

namespace cz {
namespace {

struct Folders {
  const char* name;
  bool working_has_it;
  bool data_has_it;
  bool expect_data_folder;  // else the working folder's input.dat
};

class StartupDataFileTest : public ::testing::TestWithParam<Folders> {
 protected:
  static void Put(const QTemporaryDir& folder) {
    QFile file(folder.filePath(QStringLiteral("input.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1200\n");
  }
  QTemporaryDir working_;
  QTemporaryDir data_;
};

TEST_P(StartupDataFileTest, TakesTheWorkingFolderFirst) {
  ASSERT_TRUE(working_.isValid() && data_.isValid());
  if (GetParam().working_has_it) Put(working_);
  if (GetParam().data_has_it) Put(data_);
  const QString expected =
      (GetParam().expect_data_folder ? data_ : working_).filePath(QStringLiteral("input.dat"));
  EXPECT_EQ(FindStartupDataFile({working_.path(), data_.path()}).toStdString(),
            QDir::cleanPath(expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupDataFileTest,
    ::testing::Values(Folders{"OnlyTheWorkingFolder", true, false, false},
                      Folders{"Both", true, true, false},
                      Folders{"OnlyTheDataFolder", false, true, true},
                      // The read then fails naming the working folder's file, as it always did.
                      Folders{"Neither", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstalledDataFolder, IsShareCohesiveZoneBesideTheBinFolder) {
  const QDir bin(QCoreApplication::applicationDirPath());
  EXPECT_EQ(InstalledDataFolder().toStdString(),
            QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/cohesive-zone")))
                .toStdString());
}

TEST(StartupDataFile, IsInTheWorkingFolderWhenNoFolderHasOne) {
  QTemporaryDir empty;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(empty.path()));
  const QString found = StartupDataFile();
  QDir::setCurrent(before);
  EXPECT_EQ(found.toStdString(), QDir(empty.path()).absoluteFilePath("input.dat").toStdString());
}

}  // namespace
}  // namespace cz
