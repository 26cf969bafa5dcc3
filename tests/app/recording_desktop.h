#pragma once
// The program's desktop under test: every box and dialog recorded with what it showed, the
// dialogs answered as the test scripted them, the end of the program only noted; nothing modal
// waits for a person and nothing ends the test process.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QPrinter>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/desktop.h"

namespace cz::testing {

// What a modal box would have shown.
struct RecordedBox {
  enum class Kind { kError, kWarning };
  Kind kind;
  QString title;  // empty for the standard error box (the platform's own caption)
  QString text;
  QString offer;       // the check box under the text, if any
  bool waited = true;  // false for a box that left its window usable (OpenWarning)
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
  std::optional<QString> ChooseFolder(QWidget*, const QString& title) override {
    folder_dialogs.push_back(title);
    return folder_to_choose;
  }
  QStringList ChooseFiles(QWidget*, const QString& title, const QString& folder,
                          const QStringList& filters) override {
    files_dialogs.push_back({title, folder, filters});
    return files_to_choose;
  }
  void OpenWarning(QWidget*, const QString& title, const QString& text) override {
    boxes.push_back({RecordedBox::Kind::kWarning, title, text, QString(), /*waited=*/false});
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
  std::optional<QString> folder_to_choose;       // nothing: the folder dialog is cancelled
  QStringList files_to_choose;                   // none: the files dialog is cancelled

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
  std::vector<QString> folder_dialogs;                   // their titles
  struct FilesDialog {
    QString title;
    QString folder;
    QStringList filters;
  };
  std::vector<FilesDialog> files_dialogs;

 private:
  std::vector<RecordedBox> OfKind(RecordedBox::Kind kind) const {
    std::vector<RecordedBox> found;
    for (const RecordedBox& box : boxes) {
      if (box.kind == kind) found.push_back(box);
    }
    return found;
  }
};

}  // namespace cz::testing
