#pragma once
// The desktop's side of the program's windows: the boxes, the open, folder and save dialogs, the
// printer set-up dialog and the end of the program. The program uses QtDesktop; the tests put a
// recorder in its place, so that nothing modal waits for a person and nothing ends the test
// process.

#include <optional>

#include <QSize>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace cz {

// A file to write, as chosen in the save dialog.
struct SaveChoice {
  QString path;
  QString filter;  // the name filter chosen, "description (*.ext)"
};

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
  // The same box with a check box `offer` under the text: true when it was ticked.
  virtual bool ShowWarningWithOffer(QWidget* parent, const QString& title, const QString& text,
                                    const QString& offer) = 0;
  // The open dialog starting at `file_name`: the chosen file, or nothing when cancelled.
  virtual std::optional<QString> ChooseFile(QWidget* parent, const OpenDialogSettings& settings,
                                            const QString& file_name) = 0;
  // The printer set-up dialog on `printer`: true when the user confirmed it.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
  // Ends the whole program with this exit code. Returns; the program ends once the current
  // command has returned to the event loop.
  virtual void EndProgram(int exit_code) = 0;
  // The save dialog: a file to write with one of `filters`, starting at `suggested`; nothing
  // when cancelled.
  virtual std::optional<SaveChoice> ChooseSaveFile(QWidget* parent, const QString& title,
                                                   const QStringList& filters,
                                                   const QString& suggested) = 0;
  // Asks for the size of a picture in pixels, each side 1 to `limit`; nothing when cancelled.
  virtual std::optional<QSize> ChoosePictureSize(QWidget* parent, QSize suggested, int limit) = 0;
  // The "About" box.
  virtual void ShowAbout(QWidget* parent, const QString& title, const QString& text) = 0;
  // The folder dialog: the chosen folder, or nothing when cancelled.
  virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title) = 0;
  // The open dialog for several existing files, in `folder` (empty: the working folder) with
  // `filters`: the chosen files, none when cancelled.
  virtual QStringList ChooseFiles(QWidget* parent, const QString& title, const QString& folder,
                                  const QStringList& filters) = 0;
  // A warning box with one OK button that returns at once: the window under it stays usable
  // while the box is open.
  virtual void OpenWarning(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The real thing: QMessageBox, QFileDialog, QPrintDialog, QCoreApplication::exit.
class QtDesktop final : public Desktop {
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
};

}  // namespace cz
