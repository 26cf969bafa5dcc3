#pragma once
// The desktop's side of the main window: the modal boxes, the open dialog, the printer set-up
// dialog and the end of the program. The program uses QtDesktop; the tests put a recorder in
// its place, so that nothing modal waits for a person and nothing ends the test process.

#include <optional>

#include <QString>

class QPrinter;
class QWidget;

namespace cz {

// How the open dialog is set up.
struct OpenDialogSettings {
  QString title;        // caption of the dialog
  QString name_filter;  // one filter, "description (pattern)"
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  // The platform's standard error box, modal, one OK button.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // A modal box with this title, the text and one OK button.
  virtual void ShowWarning(QWidget* parent, const QString& title, const QString& text) = 0;
  // The open dialog starting at `file_name`: the chosen file, or nothing when cancelled.
  virtual std::optional<QString> ChooseFile(QWidget* parent, const OpenDialogSettings& settings,
                                            const QString& file_name) = 0;
  // The printer set-up dialog on `printer`: true when the user confirmed it.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
  // Ends the whole program with this exit code. Returns; the program ends once the current
  // command has returned to the event loop.
  virtual void EndProgram(int exit_code) = 0;
};

// The real thing: QMessageBox, QFileDialog, QPrintDialog, QCoreApplication::exit.
class QtDesktop final : public Desktop {
 public:
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowWarning(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<QString> ChooseFile(QWidget* parent, const OpenDialogSettings& settings,
                                    const QString& file_name) override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
  void EndProgram(int exit_code) override;
};

}  // namespace cz
