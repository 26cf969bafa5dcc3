#pragma once
// The main window TForm1: the "&File" menu, the Run button, the drawing area on the right and
// the results text on the left. The handlers are a few lines each: the calculation lives in
// the core and the run sequence, the modal parts (boxes, dialogs, the end of the program)
// behind Desktop.

#include <functional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "app/desktop.h"
#include "run/run_sequence.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;

namespace cz {

class ArchiveWindow;
class RunInsight;
class TForm2;

// The current date and time as days since 1899-12-30 (tests move it).
using Clock = std::function<double()>;
double SystemClock();

// The status bar's one panel: who keeps this tool and where.
inline constexpr const char* kMakerLine =
    "Blast furnace process engineering department, Furnace Works, 1 Foundry Road, Steeltown";

class TForm1 : public QMainWindow, public RunView {
  Q_OBJECT

 public:
  // Creates the window; FormCreate runs now and reads input.dat in the working directory.
  explicit TForm1(Desktop& desktop, Clock clock = SystemClock, QWidget* parent = nullptr);
  ~TForm1() override;

  // The progress window, created after this one at program start.
  void AttachProgressWindow(TForm2& form2);

  // What a confirmed open dialog leads to: the load of the chosen probe data file. Returns
  // whether the file was loaded.
  bool LoadChosenFile(const QString& path);

  // "Open archive...": the probe data files of a folder over time, in the archive window.
  void OpenArchiveClick();
  // Opens the archive window over the folder (created on first use).
  ArchiveWindow& OpenArchiveFolder(const QString& folder);
  // A file chosen in the archive window: its load followed by the Run, as if both were asked.
  void LoadAndRun(const QString& path);

  // The client area as shown on screen: everything below the menu bar, status bar included.
  QPixmap ClientAreaImage();

  // Handlers.
  void Wczytaj1Click();  // "&Input data file..."
  void Button1Click();   // "&Run": the run sequence
  void Button4Click();   // coke windows and the final picture; no control triggers it
  void Drukuj1Click();   // "&Print..."
  void Koniec1Click();   // "&Exit"
  void Timer1Timer();    // the idle check, once a second

  // RunView.
  void ShowWarning(const std::string& title, const std::string& text) override;
  void EndProgram(int exit_code) override;
  void SetProgress(int position) override;
  void HideRunButton() override;
  void ShowProgressWindow() override;
  void HideProgressWindow() override;
  QSize LayOutDrawingArea() override;
  void ShowPicture(const QImage& picture) override;
  void ShowResultsText() override;
  void ShowReport(const std::vector<std::string>& lines) override;
  std::string Title() const override;
  NumberFormat Format() const override;

  // Controls, named as the window was designed.
  QLabel* Image1 = nullptr;         // the drawing area
  QLabel* Label1 = nullptr;         // "Results:"
  QPlainTextEdit* Memo1 = nullptr;  // the results text
  QStatusBar* StatusBar1 = nullptr;
  QPushButton* Button1 = nullptr;  // "&Run"
  QMenu* Dane1 = nullptr;          // "&File"
  QAction* Wczytaj1 = nullptr;
  QAction* Drukuj1 = nullptr;
  QAction* Koniec1 = nullptr;
  QAction* OpenArchive1 = nullptr;  // "Open &archive..."
  QTimer* Timer1 = nullptr;
  OpenDialogSettings OpenDialog1;

  // The ring details and the comparison with another run (the "&View" menu).
  RunInsight* insight() const { return insight_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetUpWindow();
  void CreateControls();
  void CreateMenu();
  void CreateRunInsight();
  void CreateStatusBar();
  void CreateTimer();
  void CreateArchiveCommand();
  void FormCreate();

  QSize OuterSize() const;
  void DrawEmptySection();
  void ShowErrorBox(const QString& text);
  // Runs one command; a failure ends it and is shown, and the program goes on.
  void RunGuarded(const std::function<void()>& command);

  Desktop& desktop_;
  Clock clock_;
  TForm2* form2_ = nullptr;
  ArchiveWindow* archive_window_ = nullptr;
  RunInsight* insight_ = nullptr;
  bool closed_ = false;  // the window has closed: the program is ending
};

}  // namespace cz
