#pragma once
// The main window under test: a recording desktop in place of the modal boxes and dialogs, a
// clock the test moves, and a working directory of its own (with or without input.dat).

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "app/desktop.h"
#include "app/progres.h"
#include "app/welkora1.h"
#include "data/calc_state.h"
#include "recording_desktop.h"
#include "support/paths.h"

// Texts in test messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace cz::testing {

// A folder of the test's own whose path holds no digit and no point (the load's title takes
// its date from the first "2" of the path up to the next ".").
inline QString LettersOnly(qint64 number) {
  QString letters;
  do {
    letters.prepend(QChar('a' + static_cast<char>(number % 26)));
    number /= 26;
  } while (number > 0);
  return letters;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    static int counter = 0;
    folder_ = QDir::tempPath() + "/cz-app-tests-" +
              LettersOnly(QCoreApplication::applicationPid()) + "-" + LettersOnly(counter++);
    QDir(folder_).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder_));
    previous_directory_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_));
    // The program's settings (recent files, the window's place) go to the test's folder, and
    // so does the archive's results store (the user's cache folder).
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_ + "/settings");
    previous_cache_ = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", (folder_ + "/cache").toLocal8Bit());
  }

  void TearDown() override {
    form1_.reset();  // the progress window goes with it
    qputenv("XDG_CACHE_HOME", previous_cache_);
    QDir::setCurrent(previous_directory_);
    QDir(folder_).removeRecursively();
    ResetState();
  }

  // Program start in the test's folder, with the sample input.dat copied there or without.
  void Start(bool with_input_dat = true) {
    if (with_input_dat) {
      ASSERT_TRUE(
          QFile::copy(QString::fromStdString(SamplePath("input.dat")), folder_ + "/input.dat"));
    }
    form1_ = std::make_unique<TForm1>(desktop_, [this] { return now_; });
    form2_ = new TForm2(form1_.get());
    form1_->AttachProgressWindow(*form2_);
    form1_->show();
  }

  // A copy of the sample probe data file under `name` in the test's folder, with some values
  // replaced: {line, text} pairs, lines counted from 1.
  QString SampleVariant(const QString& name, const std::vector<std::pair<int, QString>>& lines) {
    QFile sample(QString::fromStdString(SamplePath("2023-11-05.pzd")));
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    QList<QByteArray> content = sample.readAll().split('\n');
    for (const auto& [line, text] : lines) content[line - 1] = text.toLatin1() + "\r";
    return WriteFile(name, content.join('\n'));
  }

  QString WriteFile(const QString& name, const QByteArray& content) {
    const QString path = folder_ + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    return path;
  }

  // The load through the menu command, the dialog confirmed with `path`.
  void Load(const QString& path) {
    desktop_.file_to_choose = path;
    form1_->Wczytaj1Click();
    desktop_.file_to_choose.reset();
  }

  bool started() const { return form1_ != nullptr; }
  TForm1& form1() { return *form1_; }
  TForm2& form2() { return *form2_; }

  RecordingDesktop desktop_;
  double now_ = 45300.25;  // 8 January 2024, 06:00
  QString folder_;

 private:
  QString previous_directory_;
  QByteArray previous_cache_;
  std::unique_ptr<TForm1> form1_;
  TForm2* form2_ = nullptr;
};

}  // namespace cz::testing
