#pragma once
// Why the zone lies where it does, in the main window: View > "Ring details..." shows the
// figures of the run last completed, View > "Compare with..." runs a second probe data file
// (or takes another run's state) and draws its zone over the current picture in grey dashes,
// with a table of both runs' figures.
//
// The main window tells it each completed run and each load; the other run's zone is one of the
// window's named picture overlays, painted over the design's picture (never into it) in the
// window at any size, in the exported pictures and in the printed report.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "data/calc_state.h"
#include "diagnosis/diagnosis.h"
#include "draw/picture_overlay.h"

class QAction;
class QMainWindow;
class QMenu;

namespace cz {

class ComparisonWindow;
class DiagnosisWindow;
class RingDetailsWindow;

class RunInsight : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<std::optional<QString>()> choose_file;  // the open dialog
    // Sets the window's comparison overlay and the other run's name (file and data date) that
    // the legend gives it; an empty overlay and name take them away.
    std::function<void(PictureOverlay, const QString&)> set_overlay;
    std::function<void(const QString&)> show_error;  // the error box
    // The furnace's history for the diagnosis of a run dated `data_date`: the runs of the open
    // archive (none: empty).
    std::function<std::vector<HistoryRun>(double data_date)> history;
  };

  // Adds "Ring details...", "Compare with...", "Stop comparing" and the check item "Keep the
  // comparison after a load" to the window's "&View" menu (made if the window has none yet).
  RunInsight(QMainWindow& window, Hooks hooks);
  ~RunInsight() override;

  // The main window's news.
  void RunCompleted(const CalcState& state, const QString& name);
  // A load: the picture belongs to no completed run any more. The comparison ends with it
  // unless it is kept, and then comes back with the next completed run.
  void Forget();
  void CloseWindows();  // the program ends

  // The menu commands.
  void ShowDetails();
  void ShowDiagnosis();
  void ChooseComparison();
  void StopComparing();

  // Entry points for a second run: a probe data file run here (false and an error box when
  // it does not run to its end), a run's JSON state (StateJson), or a calculation state.
  bool CompareWithFile(const QString& path);
  bool CompareWithJson(const nlohmann::ordered_json& state, const QString& name);
  void CompareWith(const CalcState& other, const QString& name);

  QAction* details_action() const { return details_action_; }
  QAction* compare_action() const { return compare_action_; }
  QAction* diagnosis_action() const { return diagnosis_action_; }
  DiagnosisWindow* diagnosis_window() const { return diagnosis_window_; }
  // The diagnosis of the run last completed against the history of the hook (none before the
  // first run or after a load).
  std::optional<Diagnosis> CurrentDiagnosis() const;
  QAction* stop_action() const { return stop_action_; }
  QAction* keep_action() const { return keep_action_; }
  RingDetailsWindow* details_window() const { return details_window_; }
  ComparisonWindow* comparison_window() const { return comparison_window_; }
  // The run last completed (none before the first or after a load).
  const CalcState* completed_run() const { return current_.get(); }
  // Whether another run's zone is drawn over the picture.
  bool comparing() const { return comparing_; }
  // The other run's name (file and data date) while comparing, else empty.
  QString OtherRunName() const;
  // The comparison as the printed report gives it, while comparing (else empty).
  QStringList ComparisonLines() const;

 private:
  QMenu* ViewMenu(QMainWindow& window);
  void ShowOverlay();

  QMainWindow& window_;
  Hooks hooks_;
  QAction* details_action_ = nullptr;
  QAction* compare_action_ = nullptr;
  QAction* diagnosis_action_ = nullptr;
  QAction* stop_action_ = nullptr;
  QAction* keep_action_ = nullptr;
  RingDetailsWindow* details_window_ = nullptr;
  DiagnosisWindow* diagnosis_window_ = nullptr;
  ComparisonWindow* comparison_window_ = nullptr;
  std::unique_ptr<CalcState> current_;  // the run last completed
  QString current_name_;
  std::unique_ptr<CalcState> other_;  // the run compared with
  QString other_name_;
  bool comparing_ = false;
  bool reopen_comparison_ = false;  // the comparison window was open at the load it was kept over
};

}  // namespace cz
