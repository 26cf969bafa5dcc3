#pragma once
// A developer aid for unattended screenshots (scripts/screenshot), not a feature of the tool:
//
//   cohesive-zone [--size WxH] --load FILE --run --screenshot OUT.png [--print PAGE.pdf]
//                 [--report REPORT.pdf] --quit
//
// sizes the window, loads FILE as if chosen in the open dialog, presses "&Run", writes the
// window as shown to OUT.png, prints it ("&Print...") and the report ("Print report...") to
// PDF files as if a PDF printer had been chosen, and ends the program. With --archive FOLDER
// instead, it opens the archive window over FOLDER and, once its files have run, selects the
// middle row and writes that window to OUT.png. It only opens FILE for reading and writes the
// files where asked. --diagnosis-screenshot OUT.png writes the Diagnosis window of the run too.
// With any of these options nothing modal is shown: the boxes go to standard error and the
// dialogs count as cancelled, so that no run waits for a person.

#include <optional>

#include <QSize>
#include <QString>
#include <QStringList>

#include "app/desktop.h"

namespace cz {

class TForm1;

struct DeveloperAid {
  QString load_file;        // --load FILE
  bool run = false;         // --run
  QString screenshot_file;  // --screenshot OUT.png
  QString print_file;       // --print PAGE.pdf
  QString report_file;      // --report REPORT.pdf
  QSize size;               // --size WxH (outer size); empty: as designed
  bool quit = false;        // --quit
  QString archive_folder;   // --archive FOLDER
  QString diagnosis_file;   // --diagnosis-screenshot OUT.png: View > "Diagnosis..." after the run

  bool active() const {
    return !load_file.isEmpty() || run || !screenshot_file.isEmpty() || !print_file.isEmpty() ||
           !report_file.isEmpty() || !size.isEmpty() || quit || !archive_folder.isEmpty() ||
           !diagnosis_file.isEmpty();
  }
};

// The aid's options among the program's arguments; other arguments are left alone.
DeveloperAid ParseDeveloperAid(const QStringList& arguments);

// Boxes on standard error, dialogs cancelled, the end of the program remembered.
class UnattendedDesktop final : public Desktop {
 public:
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowWarning(QWidget* parent, const QString& title, const QString& text) override;
  bool ShowWarningWithOffer(QWidget* parent, const QString& title, const QString& text,
                            const QString& offer) override;
  std::optional<QString> ChooseFile(QWidget* parent, const OpenDialogSettings& settings,
                                    const QString& file_name) override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
  void EndProgram(int exit_code) override;
  std::optional<SaveChoice> ChooseSaveFile(QWidget* parent, const QString& title,
                                           const QStringList& filters,
                                           const QString& suggested) override;
  std::optional<QSize> ChoosePictureSize(QWidget* parent, QSize suggested, int limit) override;
  void ShowAbout(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<QString> ChooseFolder(QWidget* parent, const QString& title) override;
  QStringList ChooseFiles(QWidget* parent, const QString& title, const QString& folder,
                          const QStringList& filters) override;
  void OpenWarning(QWidget* parent, const QString& title, const QString& text) override;

  // The code asked for by EndProgram, if the program is ending.
  std::optional<int> exit_code() const { return exit_code_; }

  // The printer set-up dialog's answer: print to this PDF file (empty: cancelled).
  void PrintToPdf(const QString& path) { pdf_file_ = path; }

 private:
  std::optional<int> exit_code_;
  QString pdf_file_;
};

// Carries out the aid's steps once the event loop has started.
void ScheduleDeveloperAid(const DeveloperAid& aid, TForm1& form1, UnattendedDesktop& desktop);

}  // namespace cz
