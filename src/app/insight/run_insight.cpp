#include "app/insight/run_insight.h"

#include <future>

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/impossible_data_text.h"
#include "app/insight/comparison_window.h"
#include "app/insight/diagnosis_window.h"
#include "app/insight/ring_details_window.h"
#include "draw/comparison_overlay.h"
#include "platform/iso_date_time.h"
#include "report/ring_comparison.h"
#include "report/ring_details.h"
#include "run/file_run.h"
#include "run/state_json.h"

namespace cz {
namespace {

const QString kViewMenuTitle = QStringLiteral("&View");

// The other file's run on a thread of its own, so that it has its own calculation state and
// leaves the window's alone.
FileRun RunElsewhere(const QString& path) {
  const std::string file = QFile::encodeName(path).toStdString();
  return std::async(std::launch::async,
                    [file] {
                      FileRunSettings settings;
                      settings.keep_state = true;
                      return RunProbeFile(file, settings);
                    })
      .get();
}

QString RunName(const QString& file, const CalcState& s) {
  const std::string date = HasDataDate(s.data_date) ? FormatIsoDateTime(s.data_date) : "";
  return date.empty()
             ? file
             : file + QStringLiteral(" (") + QString::fromStdString(date) + QStringLiteral(")");
}

}  // namespace

RunInsight::RunInsight(QMainWindow& window, Hooks hooks)
    : QObject(&window), window_(window), hooks_(std::move(hooks)) {
  QMenu* view = ViewMenu(window);
  details_action_ = view->addAction(QStringLiteral("&Ring details..."));
  details_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  compare_action_ = view->addAction(QStringLiteral("&Compare with..."));
  compare_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  stop_action_ = view->addAction(QStringLiteral("S&top comparing"));
  stop_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
  keep_action_ = view->addAction(QStringLiteral("&Keep the comparison after a load"));
  keep_action_->setCheckable(true);
  diagnosis_action_ = view->addAction(QStringLiteral("&Diagnosis..."));
  diagnosis_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(diagnosis_action_, &QAction::triggered, this, &RunInsight::ShowDiagnosis);
  connect(details_action_, &QAction::triggered, this, &RunInsight::ShowDetails);
  connect(compare_action_, &QAction::triggered, this, &RunInsight::ChooseComparison);
  connect(stop_action_, &QAction::triggered, this, &RunInsight::StopComparing);
  details_window_ = new RingDetailsWindow(&window);
  comparison_window_ = new ComparisonWindow(&window);
  diagnosis_window_ = new DiagnosisWindow(&window);
  Forget();
}

RunInsight::~RunInsight() = default;

QMenu* RunInsight::ViewMenu(QMainWindow& window) {
  for (QAction* action : window.menuBar()->actions()) {
    if (action->menu() != nullptr && action->text() == kViewMenuTitle) return action->menu();
  }
  return window.menuBar()->addMenu(kViewMenuTitle);
}

void RunInsight::RunCompleted(const CalcState& state, const QString& name) {
  current_ = std::make_unique<CalcState>(state);
  current_name_ = RunName(name, state);
  details_action_->setEnabled(true);
  compare_action_->setEnabled(true);
  diagnosis_action_->setEnabled(true);
  if (details_window_->isVisible()) ShowDetails();
  if (diagnosis_window_->isVisible()) ShowDiagnosis();
  if (!other_) return;
  // The comparison kept over the load: the same other run, against the new one.
  comparison_window_->ShowComparison(*current_, current_name_, *other_, other_name_);
  if (reopen_comparison_) comparison_window_->show();
  reopen_comparison_ = false;
  ShowOverlay();
}

void RunInsight::Forget() {
  current_.reset();
  details_action_->setEnabled(false);
  compare_action_->setEnabled(false);
  diagnosis_action_->setEnabled(false);
  details_window_->hide();
  diagnosis_window_->hide();
  if (other_ && keep_action_->isChecked()) {
    reopen_comparison_ = reopen_comparison_ || comparison_window_->isVisible();
    comparison_window_->hide();
    comparing_ = false;  // nothing drawn over the last run's picture until the next run
    hooks_.set_overlay(PictureOverlay(), QString());
    stop_action_->setEnabled(true);
    return;
  }
  StopComparing();
}

void RunInsight::StopComparing() {
  other_.reset();
  other_name_.clear();
  comparing_ = false;
  reopen_comparison_ = false;
  comparison_window_->hide();
  stop_action_->setEnabled(false);
  hooks_.set_overlay(PictureOverlay(), QString());
}

QString RunInsight::OtherRunName() const { return comparing_ ? other_name_ : QString(); }

QStringList RunInsight::ComparisonLines() const {
  if (!comparing_) return {};
  QStringList lines = {QStringLiteral("Comparison with another run (grey dashes in the picture)"),
                       QString()};
  lines.append(comparison_window_->TextLines());
  return lines;
}

void RunInsight::CloseWindows() {
  details_window_->close();
  comparison_window_->close();
  diagnosis_window_->close();
}

void RunInsight::ShowDetails() {
  if (!current_) return;
  details_window_->ShowDetails(RingDetailsOf(*current_));
  details_window_->setWindowTitle(QStringLiteral("Ring details - ") + current_name_);
  details_window_->show();
  details_window_->raise();
}

std::optional<Diagnosis> RunInsight::CurrentDiagnosis() const {
  if (!current_) return std::nullopt;
  Diagnosis d = Diagnose(*current_);
  const double date = current_->data_date;
  AttachBaseline(
      d, ComputeBaseline(date, hooks_.history ? hooks_.history(date) : std::vector<HistoryRun>()));
  return d;
}

void RunInsight::ShowDiagnosis() {
  const std::optional<Diagnosis> d = CurrentDiagnosis();
  if (!d) return;
  diagnosis_window_->ShowDiagnosis(*d);
  diagnosis_window_->setWindowTitle(QStringLiteral("Diagnosis - ") + current_name_);
  diagnosis_window_->show();
  diagnosis_window_->raise();
}

void RunInsight::ChooseComparison() {
  if (!current_) return;
  const std::optional<QString> chosen = hooks_.choose_file();
  if (chosen) CompareWithFile(*chosen);
}

bool RunInsight::CompareWithFile(const QString& path) {
  const FileRun run = RunElsewhere(path);
  if (!run.completed || !run.final_state) {
    const std::string error = run.error.empty() ? "the run did not complete" : run.error;
    hooks_.show_error(QStringLiteral("%1: %2").arg(
        path, QString::fromStdString(run.outcome == Outcome::kImpossibleProbeData
                                         ? std::string(kImpossibleProbeDataFileText)
                                         : error)));
    return false;
  }
  CompareWith(*run.final_state, QFileInfo(path).fileName());
  return true;
}

bool RunInsight::CompareWithJson(const nlohmann::ordered_json& state, const QString& name) {
  try {
    CompareWith(StateFromJson(state), name);
    return true;
  } catch (const StateJsonError& error) {
    hooks_.show_error(name + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    return false;
  }
}

void RunInsight::CompareWith(const CalcState& other, const QString& name) {
  if (!current_) return;
  if (other_.get() != &other) other_ = std::make_unique<CalcState>(other);
  other_name_ = RunName(name, *other_);
  comparison_window_->ShowComparison(*current_, current_name_, *other_, other_name_);
  comparison_window_->show();
  comparison_window_->raise();
  ShowOverlay();
}

void RunInsight::ShowOverlay() {
  if (!other_) return;
  const OverlayLevels levels{other_->softening_level_mm, other_->melting_level_mm,
                             other_->reserve_zone_level_mm};
  comparing_ = true;
  stop_action_->setEnabled(true);
  hooks_.set_overlay(ComparisonOverlay(levels), other_name_);
}

}  // namespace cz
