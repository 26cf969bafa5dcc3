#include "app/run_insight.h"

#include <future>

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/comparison_window.h"
#include "app/impossible_data_text.h"
#include "app/ring_details_window.h"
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
  const std::string date = FormatIsoDateTime(s.data_date);
  return date.empty()
             ? file
             : file + QStringLiteral(" (") + QString::fromStdString(date) + QStringLiteral(")");
}

}  // namespace

RunInsight::RunInsight(QMainWindow& window, Hooks hooks)
    : QObject(&window), window_(window), hooks_(std::move(hooks)) {
  QMenu* view = ViewMenu(window);
  details_action_ = view->addAction(QStringLiteral("Ring details..."));
  compare_action_ = view->addAction(QStringLiteral("Compare with..."));
  connect(details_action_, &QAction::triggered, this, &RunInsight::ShowDetails);
  connect(compare_action_, &QAction::triggered, this, &RunInsight::ChooseComparison);
  details_window_ = new RingDetailsWindow(&window);
  comparison_window_ = new ComparisonWindow(&window);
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
  if (details_window_->isVisible()) ShowDetails();
  if (other_) CompareWith(*other_, other_name_);  // the same other run, against the new one
}

void RunInsight::Forget() {
  current_.reset();
  details_action_->setEnabled(false);
  compare_action_->setEnabled(false);
  details_window_->hide();
  comparison_window_->hide();
  comparing_ = false;
  hooks_.set_overlay(PictureOverlay());
}

void RunInsight::CloseWindows() {
  details_window_->close();
  comparison_window_->close();
}

void RunInsight::ShowDetails() {
  if (!current_) return;
  details_window_->ShowDetails(RingDetailsOf(*current_));
  details_window_->setWindowTitle(QStringLiteral("Ring details - ") + current_name_);
  details_window_->show();
  details_window_->raise();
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
  other_name_ = name;
  comparison_window_->ShowComparison(CompareRuns(*other_, *current_), current_name_,
                                     RunName(other_name_, *other_));
  comparison_window_->show();
  comparison_window_->raise();
  ShowOverlay();
}

void RunInsight::ShowOverlay() {
  if (!other_) return;
  const OverlayLevels levels{other_->softening_level_mm, other_->melting_level_mm,
                             other_->reserve_zone_level_mm};
  comparing_ = true;
  hooks_.set_overlay(ComparisonOverlay(levels));
}

}  // namespace cz
