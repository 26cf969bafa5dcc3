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
#include "support/paths.h"

// Texts in test messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace cz::testing {

// What a modal box would have shown.
struct RecordedBox {
  enum class Kind { kError, kWarning };
  Kind kind;
  QString title;  // empty for the standard error box (the platform's own caption)
  QString text;
  QString offer;  // the check box under the text, if any
};

class RecordingDesktop : public Desktop {
 public:
  void ShowError(QWidget*, const QString& text) override {
    boxes.push_back({RecordedBox::Kind::kError, QString(), text, QString()});
  }
  void ShowWarning(QWidget*, const QString& title, const QString& text) override {
    boxes.push_back({RecordedBox::Kind::kWarning, title, text, QString()});
    if (while_warning_open) while_warning_open();
  }
  bool ShowWarningWithOffer(QWidget*, const QString& title, const QString& text,
                            const QString& offer) override {
    boxes.push_back({RecordedBox::Kind::kWarning, title, text, offer});
    if (while_warning_open) while_warning_open();
    return tick_offer;
  }
  std::optional<QString> ChooseFile(QWidget*, const OpenDialogSettings& settings,
                                    const QString& file_name) override {
    dialog_settings.push_back(settings);
    dialog_start_names.push_back(file_name);
    return file_to_choose;
  }
  bool SetUpPrinter(QWidget*, QPrinter& printer) override {
    ++printer_dialogs;
    return printer_setup ? printer_setup(printer) : false;
  }
  void EndProgram(int exit_code) override { end_program_codes.push_back(exit_code); }
  std::optional<SaveChoice> ChooseSaveFile(QWidget*, const QString& title,
                                           const QStringList& filters,
                                           const QString& suggested) override {
    save_dialogs.push_back({title, filters, suggested});
    return file_to_save;
  }
  std::optional<QSize> ChoosePictureSize(QWidget*, QSize suggested, int limit) override {
    size_dialogs.push_back({suggested, limit});
    return picture_size;
  }
  void ShowAbout(QWidget*, const QString& title, const QString& text) override {
    about_boxes.push_back({title, text});
  }

  std::string Describe() const {
    std::string text;
    for (const RecordedBox& box : boxes) {
      text += (box.kind == RecordedBox::Kind::kError ? "[error] " : "[warning] ") +
              box.title.toStdString() + " " + box.text.toStdString() + "\n";
    }
    return text.empty() ? "no boxes" : text;
  }
  std::vector<RecordedBox> errors() const { return OfKind(RecordedBox::Kind::kError); }
  std::vector<RecordedBox> warnings() const { return OfKind(RecordedBox::Kind::kWarning); }

  // Scripted answers.
  std::optional<QString> file_to_choose;         // nothing: the dialog is cancelled
  std::function<bool(QPrinter&)> printer_setup;  // none: the dialog is cancelled
  std::function<void()> while_warning_open;      // events while a warning box waits
  std::optional<SaveChoice> file_to_save;        // nothing: the save dialog is cancelled
  std::optional<QSize> picture_size;             // nothing: the size dialog is cancelled
  bool tick_offer = false;                       // the check box of a warning ticked

  // Records.
  std::vector<RecordedBox> boxes;
  std::vector<OpenDialogSettings> dialog_settings;
  std::vector<QString> dialog_start_names;
  int printer_dialogs = 0;
  std::vector<int> end_program_codes;
  struct SaveDialog {
    QString title;
    QStringList filters;
    QString suggested;
  };
  std::vector<SaveDialog> save_dialogs;
  std::vector<std::pair<QSize, int>> size_dialogs;       // (suggested, limit)
  std::vector<std::pair<QString, QString>> about_boxes;  // (title, text)

 private:
  std::vector<RecordedBox> OfKind(RecordedBox::Kind kind) const {
    std::vector<RecordedBox> found;
    for (const RecordedBox& box : boxes) {
      if (box.kind == kind) found.push_back(box);
    }
    return found;
  }
};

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
