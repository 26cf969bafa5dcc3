#pragma once
// The main window TForm1: the "&File" menu, the Run button, the drawing area on the right and
// the results text on the left. The handlers are a few lines each: the calculation lives in
// the core and the run sequence, the modal parts (boxes, dialogs, the end of the program)
// behind Desktop.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "app/calculation_thread.h"
#include "app/desktop.h"
#include "app/marshalled_view.h"
#include "app/picture_view.h"
#include "app/printing/report_printing.h"
#include "app/program_identity.h"
#include "data/data_file.h"
#include "diagnosis/baseline.h"
#include "run/picture_run_view.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QSettings;
class QTimer;

namespace cz {

class ArchiveWindow;
class ChargingWindow;
class RunInsight;
class TForm2;
class WarningsList;
class RecentFiles;

// The current date and time as days since 1899-12-30 (tests move it).
using Clock = std::function<double()>;
double SystemClock();

// The status bar's one panel: who keeps this tool and where.
inline constexpr const char* kMakerLine =
    "Blast furnace process engineering department, Furnace Works, 1 Foundry Road, Steeltown";

// The program's name and version, for the About box.
inline constexpr const char* kProgramTitle = "Cohesive zone and coke layers";

class TForm1 : public QMainWindow, public PictureRunView {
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
  // "Open archive files...": several probe data files chosen at once, in the archive window.
  void OpenArchiveFilesClick();
  // Opens the archive window over the folder, or over the files (created on first use).
  ArchiveWindow& OpenArchiveFolder(const QString& folder);
  ArchiveWindow& OpenArchiveFiles(const QStringList& files);
  // "Compare with this run" in the archive window: the run of `path`, from its stored JSON
  // document when there is one (else the file is run), beside this window's completed run.
  void CompareWithArchiveRun(const QString& path, const std::string& document);
  // A file chosen in the archive window: its load followed by the Run, as if both were asked.
  void LoadAndRun(const QString& path);

  // The client area as shown on screen: everything below the menu bar, status bar included.
  QPixmap ClientAreaImage();

  // Handlers.
  void Wczytaj1Click();       // "&Input data file..."
  void Button1Click();        // "&Run": the run sequence, on the calculation thread
  void Button4Click();        // coke windows and the final picture; no control triggers it
  void Drukuj1Click();        // "&Print..."
  void Koniec1Click();        // "&Exit"
  void Timer1Timer();         // the idle check, once a second
  void PrintReportClick();    // "Print &report..."
  void ExportPictureClick();  // "Export p&icture..."
  void ExportResultsClick();  // "Export r&esults..."
  void AboutClick();          // Help > "&About..."

  // The drawing area's picture: what it shows, what is drawn over it, what is made from it.
  PictureView& picture() { return *picture_; }
  const PictureView& picture() const { return *picture_; }
  // The report of the last run (file name, data date, results text, warnings, picture).
  ReportContent Report() const;
  // The warnings of the current run, with their times.
  QStringList WarningLines() const;
  // True while a run computes on the calculation thread.
  bool Running() const { return calculation_.running(); }

  // RunView.
  void ShowWarning(const std::string& title, const std::string& text) override;
  void ShowPointWarning(const std::string& title, const std::string& text, int point) override;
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
  QAction* OpenArchive1 = nullptr;       // "Open &archive..."
  QAction* OpenArchiveFiles1 = nullptr;  // "Open archive fi&les..."
  QTimer* Timer1 = nullptr;
  OpenDialogSettings OpenDialog1;
  // Added beside the design's commands.
  QAction* PrintReport1 = nullptr;
  QAction* ExportPicture1 = nullptr;
  QAction* ExportResults1 = nullptr;
  QMenu* RecentFiles1 = nullptr;
  QMenu* View1 = nullptr;
  QAction* ScaleAndLegend1 = nullptr;
  // The warnings of later runs in the list only, without their boxes (for this session).
  QAction* WarningsInListOnly1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* About1 = nullptr;
  WarningsList* Warnings1 = nullptr;  // the warnings of the run, below the results text

  // The ring details and the comparison with another run (the "&View" menu).
  RunInsight* insight() const { return insight_; }

  // Tools > "&Charging simulation...": the window, made on first use, on the loaded data file
  // and the run last completed.
  QMenu* Tools1 = nullptr;
  QAction* ChargingSimulation1 = nullptr;
  ChargingWindow& ShowChargingWindow();
  // An open charging window follows each load and each completed run.
  void RefreshChargingWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void SetUpWindow();
  void CreateControls();
  void CreateMenu();
  void CreateFileMenu();
  void CreateViewMenu();
  void CreateHelpMenu();
  void RefreshRecentFilesMenu();
  void CreateRunInsight();
  void CreateStatusBar();
  void CreateTimer();
  void CreateArchiveCommand();
  ArchiveWindow& ShowArchiveWindow();
  // The judged indices of the open archive's completed runs in the 30 days before `data_date`,
  // the stored ones read from the results store: the furnace's history for the diagnosis.
  std::vector<HistoryRun> ArchiveHistory(double data_date) const;
  void CreateToolsMenu();
  // The archive window, the run insight's windows and the charging window.
  void CloseOtherWindows();
  void FormCreate();
  void RestoreWindowGeometry();

  QSize OuterSize() const;
  void LayOutForOuterSize();
  void DrawEmptySection();
  void LayOutWarningsList();
  void ShowErrorBox(const QString& text);
  // Runs one command; a failure ends it and is shown, and the program goes on. A failure of a
  // run is also listed with the run's warnings.
  void RunGuarded(const std::function<void()>& command, bool is_run = false);
  // Runs `step` on the calculation thread with the commands that change the state disabled.
  // Returns whether it ran to its end.
  bool RunOnCalculationThread(const std::function<void(RunView&)>& step);
  void EnableStateCommands(bool enabled);
  void ListWarning(const std::string& title, const std::string& text, int point);
  // After a read: the box of a file cut short, kept to head the warnings of its runs.
  void WarnAboutTheRead(const LoadedDataFile& loaded);
  void ShowWarningBox(const QString& title, const QString& text, bool ends_the_run);

  Desktop& desktop_;
  Clock clock_;
  TForm2* form2_ = nullptr;
  ArchiveWindow* archive_window_ = nullptr;
  ChargingWindow* charging_window_ = nullptr;
  RunInsight* insight_ = nullptr;
  bool closed_ = false;            // the window has closed: the program is ending
  bool run_from_archive_ = false;  // the run going on was asked for in the archive window
  CalculationThread calculation_{*this};
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<RecentFiles> recent_files_;
  std::unique_ptr<PictureView> picture_;  // over Image1
  QSize laid_out_for_;                    // the outer size the controls were last laid out for
  std::string read_warning_;              // the warning of the last read, or empty
};

}  // namespace cz
