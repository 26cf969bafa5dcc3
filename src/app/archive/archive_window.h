#pragma once
// The archive window: the probe data files of a folder (or chosen together) over time. A trend
// chart over the data date and a table of the same rows, in step with each other; the files
// run in the background with a progress bar and Cancel; a double-click opens a file in the
// main window as a load followed by the Run; "Compare with this run" sets a completed row's run
// beside the main window's.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QStringList>

#include "app/desktop.h"
#include "archive/archive.h"
#include "archive/trend_series.h"
#include "export/summary_csv.h"

class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace cz {

class ArchiveJob;
class ArchiveTableModel;
class OutcomeFilterModel;
class TrendChart;
class TrendView;

// The table export's choices in the save dialog, the spreadsheet's first, and the dialect of
// the one chosen: a spreadsheet's with the separators of `format`.
QStringList TableExportFilters();
SummaryDialect TableDialectOf(const QString& filter, const NumberFormat& format);

// Where the desktop program keeps its results store: results.sqlite in the user's cache folder
// (created when missing); empty when there is no such folder.
QString DefaultStorePath();

class ArchiveWindow : public QMainWindow {
  Q_OBJECT

 public:
  // What a double-click asks of the main window: load this file and run it.
  using OpenFile = std::function<void(const QString& path)>;

  // What "Compare with this run" asks of the main window: compare with the run of this file,
  // whose JSON document from the results store is given (empty when the store has none).
  using CompareRun = std::function<void(const QString& path, const std::string& document)>;

  // `store_path` is the program's cache store (DefaultStorePath()): a damaged one is set aside
  // before the first run, and a new one started. The boxes and dialogs go through `desktop`.
  ArchiveWindow(Desktop& desktop, OpenFile open_file, QString store_path,
                QWidget* parent = nullptr);
  ~ArchiveWindow() override;

  void SetCompareRun(CompareRun compare_run);

  // Runs the probe data files of the folder (*.pzd, *.PZD) or the files given.
  void OpenFolder(const QString& folder);
  void OpenFiles(const QStringList& files);
  // Runs the files that are new in the folder (or changed) since they were run.
  void Refresh();
  void Cancel();

  const Archive& archive() const { return archive_; }
  TrendChart& chart() { return *chart_; }
  QTableView& table() { return *table_; }
  TrendView& chart_view() { return *chart_view_; }
  bool running() const;

  // The row selected in the table and marked on the chart, if any (index into the rows); the
  // first of several.
  std::optional<std::size_t> SelectedRow() const;
  // Every row selected in the table, in the table's order (indices into the rows).
  std::vector<std::size_t> SelectedRows() const;
  void SelectRow(std::size_t row);
  // Only the rows of this outcome in the table and on the chart (none: all of them).
  void ShowOutcome(std::optional<Outcome> outcome);
  // Shows only the rows with this verdict code (all rows for an empty or unknown code).
  void ShowVerdict(const QString& code);
  void OpenRow(std::size_t row);
  // Hands the row's run to the main window for a comparison; only a completed run can be chosen.
  void CompareRow(std::size_t row);
  QAction* compare_action() const { return compare_; }

  // Exports: the chart as PNG, SVG or PDF at its size on screen (the format by the path's
  // extension, else by the dialog's filter, whose extension is then added), the table's rows
  // as shown as CSV. Return the error text ("Cannot write file ..."), empty when written.
  QString ExportChart(const QString& path, const QString& filter = {});
  // The table in the command line's dialects: plain (every digit) or for a spreadsheet.
  QString ExportTable(const QString& path, const SummaryDialect& dialect = {});
  // The same for the rows selected in the table only.
  QString ExportSelectedRows(const QString& path, const SummaryDialect& dialect = {});
  QAction* open_action() const { return open_; }
  QAction* export_selected_action() const { return export_selected_; }

  // The commands behind the dialogs: the chart's export ("Export chart..."), the table's or its
  // selected rows' ("Export table...", "Export selected rows..."), files added to the archive
  // ("Add files...").
  void ChooseChartExport();
  void ChooseTableExport(bool selected_only);
  void ChooseFilesToAdd();

 signals:
  void RunFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateActions();
  void CreateViews();
  void CreateProgress();
  void Start(const QStringList& paths);
  void TakeRow(const std::shared_ptr<ArchiveRow>& row);
  void ShowProgress(std::size_t done, std::size_t total);
  void RunEnded(std::size_t from_store, std::size_t computed, std::size_t cancelled,
                const QString& store_problem);
  void SetAsideDamagedStoreOnce();
  void ShowStoreBox(const QString& text);
  void ShowRows();
  void ShowNewRows();
  void KeepSelection(const std::string& path);
  QComboBox* CreateTimeRangeBox();
  // The time-range box says the range the chart shows, or "Zoomed".
  void ShowTimeShown();
  QComboBox* CreateMedianBox();
  void TableSelectionChanged();
  // Where the rows shown come from, for an exported chart's title: the folder (or the number
  // of files chosen) and the range of their data dates.
  QString ChartSource() const;
  QString WriteTable(const QString& path, const std::vector<std::size_t>& rows,
                     const SummaryDialect& dialect);
  void EnableComparison();

  Desktop& desktop_;
  OpenFile open_file_;
  QString store_path_;
  bool store_checked_ = false;  // whether the store was checked for damage
  QString folder_;              // the folder of the archive, when opened as one
  QStringList files_;           // the files of the archive, when chosen together
  Archive archive_;
  std::vector<ArchiveRow> shown_rows_;  // what the chart and the table show
  bool rows_changed_ = false;
  std::vector<ArchiveRow> new_rows_;  // run since the rows were last shown, of new paths
  bool row_replaced_ = false;         // a path shown was run again since

  ArchiveJob* job_ = nullptr;
  TrendChart* chart_ = nullptr;
  TrendView* chart_view_ = nullptr;
  ArchiveTableModel* model_ = nullptr;
  OutcomeFilterModel* filter_ = nullptr;
  QTableView* table_ = nullptr;
  QComboBox* outcome_box_ = nullptr;
  QComboBox* verdict_box_ = nullptr;
  QComboBox* time_box_ = nullptr;
  QComboBox* median_box_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* status_ = nullptr;
  QTimer* redraw_timer_ = nullptr;
  QAction* refresh_ = nullptr;
  QAction* compare_ = nullptr;
  QAction* open_ = nullptr;
  QAction* export_selected_ = nullptr;
  CompareRun compare_run_;
  std::map<TrendQuantity, QAction*> series_actions_;
  bool selecting_ = false;  // a selection made here, not by the user
};

}  // namespace cz
