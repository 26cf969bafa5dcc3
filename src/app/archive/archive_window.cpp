/*
 * Shows an archive as a trend chart above a table and keeps the two in step while files run in the
 * background. Refresh picks the new or changed files and Start hands them to the job; TakeRow
 * collects each finished row in archive_, and a timer moves the collected rows into shown_rows_,
 * the copy that the chart and the table index by. Selections on either side meet in the table's
 * selection model, which marks the chart in turn. Row numbers passed between methods are places in
 * shown_rows_, not lines of the sorted and filtered table, so table indexes are mapped through
 * filter_ first.
 */
#include "app/archive/archive_window.h"
#include "diagnosis/verdicts.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include "app/archive/archive_job.h"
#include "app/archive/archive_table_model.h"
#include "app/archive/cache_store_upkeep.h"
#include "app/program_identity.h"
#include "app/regional_settings.h"
#include "app/screen_fit.h"
#include "export/file_contents.h"
#include "export/format_choice.h"
#include "export/summary_csv.h"
#include "export/write_failure.h"
#include "platform/iso_date_time.h"
#include "run/locale_separators.h"
#include "store/results_store.h"
#include "trend/chart_picture.h"
#include "trend/trend_chart.h"
#include "trend/trend_panels.h"
#include "trend/trend_view.h"

namespace cz {
namespace {

// While files run, the chart and the table are redrawn at most this often.
constexpr int kRedrawIntervalMs = 400;

// The widest the message column grows, in pixels.
constexpr int kMessageColumnWidth = 320;

}  // namespace

QString DefaultStorePath() {
  // Without a cache folder the path is empty, and runs then go without a store.
  const QString folder = ProgramCacheFolder();
  if (folder.isEmpty()) return {};
  return QDir(folder).filePath(QStringLiteral("results.sqlite"));
}

ArchiveWindow::ArchiveWindow(Desktop& desktop, OpenFile open_file, QString store_path,
                             QWidget* parent)
    : QMainWindow(parent),
      desktop_(desktop),
      open_file_(std::move(open_file)),
      store_path_(std::move(store_path)) {
  setWindowTitle(QStringLiteral("Archive"));
  // A window of its own: the platform's font, not the main window's design font.
  setFont(QApplication::font());
  // A close hides the window and leaves the object, its rows and its job alive, so signals of a
  // run that is still ending find their receiver.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // As a child of the window, the job is destroyed with it, which cancels a run and waits for its
  // thread.
  job_ = new ArchiveJob(this);
  // The views come first: CreateActions attaches commands to the table and connects its boxes to
  // the chart and the filter.
  CreateViews();
  CreateActions();
  CreateProgress();
  // The job emits rows and progress from other threads, so Qt queues them; the three slots run on
  // the window's thread and need no locks.
  connect(job_, &ArchiveJob::RowDone, this, &ArchiveWindow::TakeRow);
  connect(job_, &ArchiveJob::Progress, this, &ArchiveWindow::ShowProgress);
  connect(job_, &ArchiveJob::Finished, this, &ArchiveWindow::RunEnded);
  resize(1400, 980);
  FitOnScreen(*this);
}

// The table goes with the window's children, after the members: its last selection changes
// must not reach the rows and actions already gone.
ArchiveWindow::~ArchiveWindow() { table_->selectionModel()->disconnect(this); }

void ArchiveWindow::CreateViews() {
  chart_ = new TrendChart();
  chart_->setTitle(QStringLiteral("Cohesive zone over time"));
  chart_view_ = new TrendView(chart_);

  model_ = new ArchiveTableModel(this);
  // The model keeps the address of shown_rows_. Each later change to that vector therefore ends in
  // SetRows or goes through AddRows.
  model_->SetRows(&shown_rows_);
  filter_ = new OutcomeFilterModel(this);
  filter_->setSourceModel(model_);
  table_ = new QTableView();
  table_->setModel(filter_);
  table_->setSortingEnabled(true);
  // Column 1 is the date. As long as the table is sorted by it, ShowNewRows can insert rows
  // without a reset.
  table_->sortByColumn(1, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);  // several for an export
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->horizontalHeader()->setStretchLastSection(true);

  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(chart_view_);
  splitter->addWidget(table_);
  chart_view_->setMinimumHeight(320);
  table_->setMinimumHeight(120);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  // The chart as tall as its panels need where the window allows it, the table below it.
  splitter->setSizes({TrendChartLeastHeight(), 120});
  setCentralWidget(splitter);

  connect(chart_, &TrendChart::PointHovered, this,
          [this](std::size_t, const QString& text, bool entered) {
            if (entered) {
              QToolTip::showText(QCursor::pos(), text, chart_view_);
            } else {
              QToolTip::hideText();
            }
          });
  // The chart reports places in shown_rows_, which SelectRow and OpenRow take as they are.
  connect(chart_, &TrendChart::RowClicked, this, &ArchiveWindow::SelectRow);
  connect(chart_, &TrendChart::RowDoubleClicked, this, &ArchiveWindow::OpenRow);
  // setModel creates the selection model, so this connection has to come after it.
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ArchiveWindow::TableSelectionChanged);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  // compare_ is read when the menu opens; CreateActions has not made it yet at this point.
  connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(compare_);
    menu.exec(table_->viewport()->mapToGlobal(at));
  });
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    OpenRow(static_cast<std::size_t>(filter_->mapToSource(index).row()));
  });

  redraw_timer_ = new QTimer(this);
  redraw_timer_->setInterval(kRedrawIntervalMs);
  // Runs between Start and RunEnded. A tick with no row since the last one redraws nothing.
  connect(redraw_timer_, &QTimer::timeout, this, [this] {
    if (rows_changed_) ShowNewRows();
  });
}

void ArchiveWindow::CreateActions() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Archive"));
  refresh_ = file->addAction(QStringLiteral("&Refresh"), QKeySequence::Refresh, this,
                             &ArchiveWindow::Refresh);
  QAction* add = file->addAction(QStringLiteral("&Add files..."),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), this,
                                 &ArchiveWindow::ChooseFilesToAdd);
  // Enter on the table: the selected file in the main window, as a double-click does.
  open_ = file->addAction(QStringLiteral("&Open in the main window"), this, [this] {
    if (const std::optional<std::size_t> row = SelectedRow()) OpenRow(*row);
  });
  open_->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  // The keys count only while the focus is in a widget that holds the action or in a child of it,
  // hence the addAction on the table. Enter elsewhere in the window keeps its own meaning.
  open_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  table_->addAction(open_);
  compare_ = file->addAction(QStringLiteral("Co&mpare with this run"),
                             QKeySequence(Qt::CTRL | Qt::Key_K), this, [this] {
                               if (const std::optional<std::size_t> row = SelectedRow()) {
                                 CompareRow(*row);
                               }
                             });
  file->addSeparator();
  QAction* chart = file->addAction(QStringLiteral("Export &chart..."),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), this,
                                   &ArchiveWindow::ChooseChartExport);
  QAction* table =
      file->addAction(QStringLiteral("Export &table..."), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                      [this] { ChooseTableExport(false); });
  export_selected_ = file->addAction(QStringLiteral("Export &selected rows..."),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                                     [this] { ChooseTableExport(true); });
  file->addSeparator();
  // Ctrl+W loads a file here as in the main window; the window closes with Ctrl+Shift+W.
  file->addAction(QStringLiteral("C&lose"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), this,
                  &QWidget::close);

  QMenu* series = menuBar()->addMenu(QStringLiteral("&Series"));
  QToolBar* bar = addToolBar(QStringLiteral("Archive"));
  bar->setMovable(false);
  bar->addAction(refresh_);
  bar->addAction(add);
  bar->addAction(chart);
  bar->addAction(table);
  bar->addAction(compare_);
  bar->addSeparator();
  for (const TrendQuantityInfo& info : TrendQuantities()) {
    QAction* action = series->addAction(QString::fromUtf8(info.name));
    action->setCheckable(true);
    // Checked before the connection is made, so building the menu sends no toggles to the chart.
    action->setChecked(true);
    // Copied for the lambda, which outlives the loop's reference.
    const TrendQuantity quantity = info.quantity;
    connect(action, &QAction::toggled, this,
            [this, quantity](bool shown) { chart_->SetShown(quantity, shown); });
    series_actions_[quantity] = action;
  }
  bar->addWidget(new QLabel(QStringLiteral(" Show: ")));
  outcome_box_ = new QComboBox();
  // -1 marks the entry without a filter; the others carry their Outcome as an int.
  outcome_box_->addItem(QStringLiteral("All outcomes"), -1);
  for (const Outcome outcome :
       {Outcome::kOk, Outcome::kWarning, Outcome::kImpossibleProbeData, Outcome::kError}) {
    outcome_box_->addItem(QString::fromUtf8(OutcomeName(outcome)), static_cast<int>(outcome));
  }
  // Connected after the entries are in: the first entry added to an empty box changes its index
  // and would already fire this. The chart and the table get the same filter.
  connect(outcome_box_, &QComboBox::currentIndexChanged, this, [this] {
    const int outcome = outcome_box_->currentData().toInt();
    const std::optional<Outcome> shown =
        outcome < 0 ? std::nullopt : std::optional<Outcome>(static_cast<Outcome>(outcome));
    filter_->SetOutcome(shown);
    chart_->SetOutcomeFilter(shown);
  });
  bar->addWidget(outcome_box_);
  bar->addWidget(new QLabel(QStringLiteral(" Time: ")));
  time_box_ = CreateTimeRangeBox();
  bar->addWidget(time_box_);
  connect(chart_, &TrendChart::TimeShownChanged, this, &ArchiveWindow::ShowTimeShown);
  bar->addWidget(new QLabel(QStringLiteral(" Median: ")));
  median_box_ = CreateMedianBox();
  bar->addWidget(median_box_);
  // Only the runs whose diagnosis gave this verdict.
  verdict_box_ = new QComboBox();
  verdict_box_->addItem(QStringLiteral("All verdicts"), QString());
  for (const std::string& code : VerdictCodes()) {
    verdict_box_->addItem(QString::fromStdString(code), QString::fromStdString(code));
  }
  // Filters the table alone; the chart goes on showing runs of other verdicts.
  connect(verdict_box_, &QComboBox::currentIndexChanged, this,
          [this] { filter_->SetVerdict(verdict_box_->currentData().toString()); });
  bar->addWidget(verdict_box_);
  // Nothing is selected yet, so this greys the command and gives it its first tooltip.
  EnableComparison();
  export_selected_->setEnabled(false);
}

QComboBox* ArchiveWindow::CreateTimeRangeBox() {
  auto* box = new QComboBox();
  for (const TimeRange range :
       {TimeRange::kAll, TimeRange::kLastMonth, TimeRange::kLastWeek, TimeRange::kLastDay}) {
    box->addItem(QString::fromUtf8(TimeRangeName(range)), static_cast<int>(range));
  }
  box->setToolTip(QStringLiteral(
      "The time shown up to the latest data date; the wheel zooms, a drag pans, Home shows all"));
  // Shown while the chart is zoomed or panned off every range; not offered for choosing.
  box->addItem(QStringLiteral("Zoomed"), -1);
  // The entry just added is the last one. Disabled, it can be set from code but not picked by the
  // user.
  if (auto* items = qobject_cast<QStandardItemModel*>(box->model())) {
    items->item(box->count() - 1)->setEnabled(false);
  }
  // activated fires for a choice by the user and not for setCurrentIndex, so ShowTimeShown can
  // update the box without sending a range back to the chart and undoing a zoom.
  connect(box, &QComboBox::activated, this, [this, box] {
    const int range = box->currentData().toInt();
    if (range >= 0) chart_->SetTimeRange(static_cast<TimeRange>(range));
  });
  return box;
}

// Chart to box, the opposite way of the box's own handler. A chart that matches no range gives
// nullopt, which becomes -1 and finds the Zoomed entry.
void ArchiveWindow::ShowTimeShown() {
  const std::optional<TimeRange> range = chart_->time_range();
  const int index = time_box_->findData(range ? static_cast<int>(*range) : -1);
  if (index >= 0) time_box_->setCurrentIndex(index);
}

QComboBox* ArchiveWindow::CreateMedianBox() {
  auto* box = new QComboBox();
  // The values are half-widths in days: 0.5 on both sides of a point makes the 1 day of the label,
  // 3.5 on both sides the week. 0 turns the median off.
  box->addItem(QStringLiteral("None"), 0.0);
  box->addItem(QStringLiteral("Over 1 day"), 0.5);
  box->addItem(QStringLiteral("Over 1 week"), 3.5);
  box->setToolTip(
      QStringLiteral("A rolling median over the files within the time around each point"));
  connect(box, &QComboBox::currentIndexChanged, this,
          [this, box] { chart_->SetRollingMedian(box->currentData().toDouble()); });
  return box;
}

void ArchiveWindow::CreateProgress() {
  status_ = new QLabel();
  progress_ = new QProgressBar();
  progress_->setMinimumWidth(420);
  cancel_ = new QPushButton(QStringLiteral("Cancel"));
  connect(cancel_, &QPushButton::clicked, this, &ArchiveWindow::Cancel);
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(progress_);
  statusBar()->addPermanentWidget(cancel_);
  // Start shows both and RunEnded hides them again.
  progress_->hide();
  cancel_->hide();
}

bool ArchiveWindow::running() const { return job_->running(); }

void ArchiveWindow::OpenFolder(const QString& folder) {
  // The job takes one run at a time, and rows of the old folder would still arrive in the new
  // archive.
  if (running()) {
    status_->setText(QStringLiteral("Still running the files of the archive: cancel first"));
    return;
  }
  // Opening the same folder again keeps its rows, so that Refresh runs only what is new or
  // changed. For another folder the old rows leave the screen before the run begins.
  if (folder != folder_) {
    archive_ = Archive();  // another archive
    ShowRows();
  }
  folder_ = folder;
  // folder_ and files_ are alternatives: Refresh lists the folder when there is one and reads
  // files_ otherwise, so each way of opening clears or replaces the other.
  files_.clear();
  setWindowTitle(QStringLiteral("Archive - %1").arg(QDir::toNativeSeparators(folder)));
  Refresh();
}

// Adds to the files already listed and skips duplicates. archive_ is kept, so files that have been
// run stay shown and are not run again unless they changed.
void ArchiveWindow::OpenFiles(const QStringList& files) {
  folder_.clear();
  for (const QString& file : files) {
    if (!files_.contains(file)) files_.append(file);
  }
  setWindowTitle(QStringLiteral("Archive - %1 files").arg(files_.size()));
  Refresh();
}

void ArchiveWindow::Refresh() {
  if (running()) return;
  std::vector<std::string> paths;
  if (!folder_.isEmpty()) {
    paths = ProbeFilesInFolder(QFile::encodeName(folder_).toStdString());
  } else {
    for (const QString& file : files_) paths.push_back(QFile::encodeName(file).toStdString());
  }
  QStringList fresh;
  // The archive works with paths as encoded bytes, the job takes them as QString; encodeName and
  // decodeName convert between the two.
  for (const std::string& path : archive_.NewOrChanged(paths)) {
    fresh.append(QFile::decodeName(QByteArray::fromStdString(path)));
  }
  if (fresh.isEmpty()) {
    status_->setText(QStringLiteral("%1 files; nothing new to run").arg(archive_.rows().size()));
    // Sent here too, so that whoever waits for the end of a refresh hears of it even when there
    // was nothing to run.
    emit RunFinished();
    return;
  }
  Start(fresh);
}

// Sets up the progress display and then starts the job; RunEnded undoes these steps.
void ArchiveWindow::Start(const QStringList& paths) {
  refresh_->setEnabled(false);
  progress_->setRange(0, static_cast<int>(paths.size()));
  progress_->setValue(0);
  progress_->setFormat(QStringLiteral("%v of %m files"));
  progress_->show();
  cancel_->show();
  cancel_->setEnabled(true);
  status_->setText(QStringLiteral("Running %1 files...").arg(paths.size()));
  redraw_timer_->start();
  // Has to come before the job starts, because the job's thread opens the store.
  SetAsideDamagedStoreOnce();
  job_->Start(paths, store_path_);
}

void ArchiveWindow::SetAsideDamagedStoreOnce() {
  // Checked at the first run that has a store, and not again for the life of the window.
  if (store_checked_ || store_path_.isEmpty()) return;
  store_checked_ = true;
  const QString said = SetAsideDamagedCache(store_path_);
  if (!said.isEmpty()) ShowStoreBox(said);
}

void ArchiveWindow::ShowStoreBox(const QString& text) {
  desktop_.OpenWarning(this, QStringLiteral("Results store"), text);  // the window stays usable
}

// Only asks the run to stop. The window returns to its idle state in RunEnded, once the files in
// progress are done; until then the greyed button shows that the request was taken.
void ArchiveWindow::Cancel() {
  job_->Cancel();
  cancel_->setEnabled(false);
  status_->setText(QStringLiteral("Cancelling: the files being run end first..."));
}

// Records a finished row without drawing it, so that a burst of rows costs one redraw at the next
// tick.
void ArchiveWindow::TakeRow(const std::shared_ptr<ArchiveRow>& row) {
  // Has to be asked before Add, after which the path is held in any case. A path held already
  // means a changed file, whose old row is on screen and must be replaced, not joined by a second
  // one.
  if (archive_.Holds(row->run.path)) {
    row_replaced_ = true;
  } else {
    new_rows_.push_back(*row);
  }
  // The row is moved away here, so the copy for new_rows_ is taken first.
  archive_.Add(std::move(*row));
  rows_changed_ = true;
}

void ArchiveWindow::ShowProgress(std::size_t done, std::size_t total) {
  progress_->setValue(static_cast<int>(done));
  const double left = job_->SecondsLeft(done, total);
  QString format = QStringLiteral("%v of %m files");
  // The last file leaves nothing to estimate. 80 s reads "about 80 s left"; 100 s is 1.67 min,
  // rounded up to "about 2 min left".
  if (left >= 0 && done < total) {
    format += left < 90 ? QStringLiteral(", about %1 s left").arg(std::ceil(left))
                        : QStringLiteral(", about %1 min left").arg(std::ceil(left / 60));
  }
  progress_->setFormat(format);
}

void ArchiveWindow::RunEnded(std::size_t from_store, std::size_t computed, std::size_t cancelled,
                             const QString& store_problem) {
  redraw_timer_->stop();
  // Rows that came in after the last tick are still waiting; with the timer stopped, this is what
  // puts them on screen.
  ShowNewRows();
  table_->resizeColumnsToContents();
  // Long warnings stay readable in the cell's tooltip without pushing the figures away.
  table_->setColumnWidth(3, std::min(table_->columnWidth(3), kMessageColumnWidth));
  progress_->hide();
  cancel_->hide();
  refresh_->setEnabled(true);
  QString text = QStringLiteral("%1 files: %2 run now, %3 from the results store")
                     .arg(archive_.rows().size())
                     .arg(computed)
                     .arg(from_store);
  const std::size_t taken = computed + from_store;
  // With 120 rows, 10 run now and 30 from the store, 80 were shown already. The test also keeps
  // the unsigned subtraction from wrapping below zero.
  if (archive_.rows().size() > taken) {
    text += QStringLiteral(", %1 already shown").arg(archive_.rows().size() - taken);
  }
  if (cancelled > 0) text += QStringLiteral("; %1 not run (cancelled)").arg(cancelled);
  status_->setText(text);
  if (!store_problem.isEmpty()) ShowStoreBox(store_problem);
  emit RunFinished();
}

// The full way of showing the archive: copies the rows anew and resets the table and the chart,
// for another archive or a replaced row.
void ArchiveWindow::ShowRows() {
  // Remembered by path, because row numbers shift when rows come in, and read before shown_rows_
  // is overwritten.
  const std::optional<std::size_t> selected = SelectedRow();
  const std::string selected_path = selected ? shown_rows_[*selected].run.path : std::string();
  shown_rows_ = archive_.rows();
  new_rows_.clear();
  rows_changed_ = row_replaced_ = false;
  model_->SetRows(&shown_rows_);
  chart_->SetRows(shown_rows_);
  KeepSelection(selected_path);
}

// While files run, only the rows of new paths join what is shown: the chart keeps its series
// and its time range, the table places only the new rows, and no row is copied again.
void ArchiveWindow::ShowNewRows() {
  // The replaced row is somewhere among those already shown, and its new date may give it another
  // place; inserting new rows cannot express that.
  if (row_replaced_) {
    ShowRows();
    return;
  }
  const std::optional<std::size_t> selected = SelectedRow();
  const std::string selected_path = selected ? shown_rows_[*selected].run.path : std::string();
  // The chart reads new_rows_ before either branch below moves them out.
  chart_->AddRows(new_rows_);
  if (filter_->sortColumn() == ArchiveTableModel::kDateColumn) {
    model_->AddRows(shown_rows_, std::move(new_rows_));
  } else {
    // Rows of equal values in another column: the proxy would place new ones after the old.
    MergeRows(shown_rows_, std::move(new_rows_));
    model_->SetRows(&shown_rows_);
  }
  // A vector that has been moved from has no promised content; clear makes it empty for the next
  // rows.
  new_rows_.clear();
  rows_changed_ = false;
  KeepSelection(selected_path);
}

void ArchiveWindow::KeepSelection(const std::string& path) {
  if (!path.empty()) {
    // A place in archive_ is used as a place in shown_rows_. That holds because both callers have
    // just brought the two to the same rows in the same order.
    const std::size_t row = archive_.IndexOfPath(path);
    if (row < shown_rows_.size()) SelectRow(row);
  }
  // Called even when no selection signal came: the selected row may now hold another run.
  EnableComparison();
}

// With several rows selected, the topmost one in the table counts as the selected one, for the
// chart mark, opening and comparing alike.
std::optional<std::size_t> ArchiveWindow::SelectedRow() const {
  const std::vector<std::size_t> rows = SelectedRows();
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Only the selection's ranges are looked at, not every row of the table: a selection change
// at 100 000 rows costs what the selection holds.
std::vector<std::size_t> ArchiveWindow::SelectedRows() const {
  QModelIndexList selected = table_->selectionModel()->selectedRows();
  // Sorted by table line while the indexes still belong to the proxy, so the result follows the
  // order on screen. The places returned are in shown_rows_ and may well run 7, 2, 5.
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<std::size_t> rows;
  rows.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected) {
    const int source = filter_->mapToSource(index).row();
    // An index that does not map to a shown row is dropped, so callers can index shown_rows_
    // without a check of their own.
    if (source >= 0 && static_cast<std::size_t>(source) < shown_rows_.size()) {
      rows.push_back(static_cast<std::size_t>(source));
    }
  }
  return rows;
}

// Selecting in the table is enough in the usual case: the selection change calls
// TableSelectionChanged, which marks the chart.
void ArchiveWindow::SelectRow(std::size_t row) {
  if (row >= shown_rows_.size()) return;
  const QModelIndex index = filter_->mapFromSource(model_->index(static_cast<int>(row), 0));
  if (!index.isValid()) {
    // Filtered out of the table: the chart marks it all the same.
    table_->clearSelection();
    // Has to follow clearSelection, whose own signal takes the mark off the chart.
    chart_->MarkRow(row);
    return;
  }
  // Replaces a selection of several rows with this one.
  table_->selectionModel()->select(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_->scrollTo(index);
}

void ArchiveWindow::TableSelectionChanged() {
  chart_->MarkRow(SelectedRow());
  EnableComparison();
  // An export takes any number of rows, whereas comparing looks at the first.
  export_selected_->setEnabled(!SelectedRows().empty());
}

// Setting or clearing the callback changes whether the command can be used, so its state is worked
// out again.
void ArchiveWindow::SetCompareRun(CompareRun compare_run) {
  compare_run_ = std::move(compare_run);
  EnableComparison();
}

// Only a run that reached its end has a zone to compare with; the reason shows where the
// command is greyed.
void ArchiveWindow::EnableComparison() {
  // The views exist before the command does, so a call may come too early to have anything to set.
  if (compare_ == nullptr) return;
  const std::optional<std::size_t> row = SelectedRow();
  QString reason;
  if (!compare_run_) {
    reason = QStringLiteral("No main window to compare in");
  } else if (!row) {
    reason = QStringLiteral("Select a file whose run completed to compare with it");
  } else if (!shown_rows_[*row].run.completed) {
    reason = QStringLiteral("The run of %1 did not complete: it has no zone to compare with")
                 .arg(QString::fromStdString(FileNameOfRow(shown_rows_[*row])));
  }
  // An empty reason is what allows the command. The first obstacle found gives the text: no
  // callback, then no selection, then a run without an end.
  compare_->setEnabled(reason.isEmpty());
  const QString tip = reason.isEmpty() ? QStringLiteral(
                                             "Draw this run's zone over the main window's picture "
                                             "and list both runs' figures")
                                       : reason;
  compare_->setToolTip(tip);
  compare_->setStatusTip(tip);
}

void ArchiveWindow::CompareRow(std::size_t row) {
  // Tested again here, since the row comes from the caller and not from the command's enabled
  // state.
  if (row >= shown_rows_.size() || !compare_run_ || !shown_rows_[row].run.completed) return;
  const ArchiveRow& chosen = shown_rows_[row];
  // Stays empty without a store or without a digest in the row's key; the callback gets the path
  // in either case.
  std::string document;
  if (!store_path_.isEmpty() && !chosen.key.digest.empty()) {
    // Opened for this one read and closed at the end of the block.
    ResultsStore store(QFile::encodeName(store_path_).toStdString());
    document = store.Document(chosen.key);
  }
  compare_run_(QFile::decodeName(QByteArray::fromStdString(chosen.run.path)), document);
}

void ArchiveWindow::ShowOutcome(std::optional<Outcome> outcome) {
  // Set through the box, whose change signal updates the table and the chart, so the box and the
  // filters cannot disagree. Entry 0 shows all outcomes.
  outcome_box_->setCurrentIndex(outcome ? outcome_box_->findData(static_cast<int>(*outcome)) : 0);
}

void ArchiveWindow::ShowVerdict(const QString& code) {
  // findData gives -1 for a code the box does not hold; max turns that into entry 0, all verdicts.
  verdict_box_->setCurrentIndex(std::max(0, verdict_box_->findData(code)));
}

void ArchiveWindow::OpenRow(std::size_t row) {
  // Does nothing when no callback was given to the window.
  if (row >= shown_rows_.size() || !open_file_) return;
  open_file_(QFile::decodeName(QByteArray::fromStdString(shown_rows_[row].run.path)));
}

// Returns an empty string on success and the text for the user otherwise, as the table exports do.
QString ArchiveWindow::ExportChart(const QString& chosen, const QString& filter) {
  const std::optional<PictureFormat> format = PictureFormatOf(chosen, filter);
  if (!format) return CannotWriteText(chosen, NoPictureFormatReason());
  const QString path = WithExtension(chosen, ExtensionOf(*format));
  const QString shown = chart_->title();
  // Lengthened for the picture only and set before TitleWidth is read, so that the width fits the
  // longer title.
  chart_->setTitle(shown + QStringLiteral(" - ") + ChartSource());
  // The chart as the window shows it, wider where its title would be cut short: an exported
  // chart names its folder and dates in full.
  QSize size = chart_view_->viewport()->size();
  size.setWidth(std::max(size.width(), chart_->TitleWidth()));
  QString error;
  try {
    SaveChartPicture(*chart_, path, *format, size);
  } catch (const WriteFailure& failure) {
    // Kept instead of returned at once, so that the window's own title is put back below after a
    // failed write too.
    error = QString::fromStdString(failure.what());
  }
  chart_->setTitle(shown);
  return error;
}

QString ArchiveWindow::ChartSource() const {
  QString source = folder_.isEmpty() ? QStringLiteral("%1 files").arg(files_.size())
                                     : QDir::toNativeSeparators(folder_);
  double first = HUGE_VAL;
  double last = -HUGE_VAL;
  // Goes through the proxy, so the dates cover the rows that pass the filters and not the whole
  // archive.
  for (int i = 0; i < filter_->rowCount(); ++i) {
    const auto index = static_cast<std::size_t>(filter_->mapToSource(filter_->index(i, 0)).row());
    const ArchiveRow& row = shown_rows_[index];
    if (row.dated_by_file_time) continue;  // no data date
    // min and max return their first argument when the comparison fails, so a NaN date leaves both
    // bounds as they were. Swapping the arguments would let it through.
    first = std::min(first, row.date);
    last = std::max(last, row.date);
  }
  // With no dated row the bounds are still +infinity and -infinity, and the dates are left out. A
  // single date passes, with first equal to last.
  if (first <= last) {
    source += QStringLiteral(", %1 to %2")
                  .arg(QString::fromStdString(FormatIsoDateTime(first)),
                       QString::fromStdString(FormatIsoDateTime(last)));
  }
  return source;
}

// The order matters: TableDialectOf takes the first entry for the spreadsheet form.
QStringList TableExportFilters() {
  return {QStringLiteral("CSV for a spreadsheet, rounded as the results text (*.csv)"),
          QStringLiteral("CSV with every digit, as the command line's --summary (*.csv)")};
}

SummaryDialect TableDialectOf(const QString& filter, const NumberFormat& format) {
  SummaryDialect dialect;
  dialect.spreadsheet = filter == TableExportFilters().constFirst();
  // The regional separators go into the spreadsheet form alone; the other keeps the dialect's
  // default number format.
  if (dialect.spreadsheet) dialect.number_format = format;
  return dialect;
}

// Writes the rows that pass the filters, in the order the table shows them.
QString ArchiveWindow::ExportTable(const QString& path, const SummaryDialect& dialect) {
  std::vector<std::size_t> rows;
  for (int i = 0; i < filter_->rowCount(); ++i) {
    rows.push_back(static_cast<std::size_t>(filter_->mapToSource(filter_->index(i, 0)).row()));
  }
  return WriteTable(path, rows, dialect);
}

QString ArchiveWindow::ExportSelectedRows(const QString& path, const SummaryDialect& dialect) {
  return WriteTable(path, SelectedRows(), dialect);
}

QString ArchiveWindow::WriteTable(const QString& path, const std::vector<std::size_t>& rows,
                                  const SummaryDialect& dialect) {
  // Whatever the dialect, the table is opened in a spreadsheet: no file name runs a formula.
  SummaryDialect guarded = dialect;
  guarded.guard_formulas = true;
  std::string csv = std::string(guarded.Start()) + SummaryHeader(guarded);
  for (const std::size_t row : rows) csv += SummaryRow(shown_rows_[row].run, guarded);
  // The whole text is built in memory first. A write that takes fewer bytes than given counts as a
  // failure and returns the device's own message.
  const QString why = SaveWholeFile(path, [&csv](QIODevice& file) {
    const auto size = static_cast<qint64>(csv.size());
    return file.write(csv.data(), size) == size ? QString() : file.errorString();
  });
  return why.isEmpty() ? QString() : CannotWriteText(path, why);
}

void ArchiveWindow::ChooseChartExport() {
  const QString title = QStringLiteral("Export chart");
  const std::optional<SaveChoice> choice = desktop_.ChooseSaveFile(
      this, title,
      {QStringLiteral("PNG picture (*.png)"), QStringLiteral("SVG drawing (*.svg)"),
       QStringLiteral("PDF document (*.pdf)")},
      QStringLiteral("trend.png"));
  // No choice or an empty path means that the dialog was left without a file.
  if (!choice || choice->path.isEmpty()) return;
  const QString error = ExportChart(choice->path, choice->filter);
  if (!error.isEmpty()) desktop_.ShowWarning(this, title, error);
}

void ArchiveWindow::ChooseTableExport(bool selected_only) {
  const QString title = QStringLiteral("Export table");
  const std::optional<SaveChoice> choice =
      desktop_.ChooseSaveFile(this, title, TableExportFilters(), QStringLiteral("archive.csv"));
  if (!choice || choice->path.isEmpty()) return;
  // Taken from the system's locale at each export, so a changed regional setting counts the next
  // time.
  const SummaryDialect dialect = TableDialectOf(choice->filter, NumberFormatOf(QLocale::system()));
  const QString error = selected_only ? ExportSelectedRows(choice->path, dialect)
                                      : ExportTable(choice->path, dialect);
  if (!error.isEmpty()) desktop_.ShowWarning(this, title, error);
}

void ArchiveWindow::ChooseFilesToAdd() {
  const QStringList files =
      desktop_.ChooseFiles(this, QStringLiteral("Add probe data files"), folder_,
                           {QStringLiteral("Probe data files (*.pzd *.PZD)")});
  if (files.isEmpty()) return;
  // OpenFiles clears folder_, after which Refresh reads files_ alone, so the folder's files have
  // to be copied there first. Their rows are still in archive_, so unchanged ones are not run
  // again.
  if (!folder_.isEmpty()) {
    // The folder's files stay in the archive, with the chosen ones beside them.
    for (const std::string& path : ProbeFilesInFolder(QFile::encodeName(folder_).toStdString())) {
      files_.append(QFile::decodeName(QByteArray::fromStdString(path)));
    }
  }
  OpenFiles(files);
}

void ArchiveWindow::closeEvent(QCloseEvent* event) {
  // Asks the run to stop without waiting for it, so the window closes at once while the files in
  // progress finish behind it.
  job_->Cancel();
  QMainWindow::closeEvent(event);
}

}  // namespace cz
