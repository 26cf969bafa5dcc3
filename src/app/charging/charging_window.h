#pragma once
// Tools > "Charging simulation...": the charging programme edited, simulated at once on the
// loaded data file's charge and drawn as the throat section with its layers and the burden's
// paths; the rings beside the run's ring ore/coke ratio and the probes, with bar charts; a
// second programme compared side by side; the angles of repose fitted to a measured profile;
// the picture and the table exported.

#include <optional>

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "charging/charging_simulation.h"
#include "charging/profile_calibration.h"
#include "charging/programme.h"
#include "charging/ring_comparison.h"
#include "data/calc_state.h"

class QChartView;
class QLabel;
class QTableWidget;
class QTabWidget;

namespace cz {

class ChargingProgrammeEditor;
class Desktop;

class ChargingWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ChargingWindow(Desktop& desktop, QWidget* parent = nullptr);

  // The loaded data file (its charge), and the run last completed on it (none: nullptr).
  void SetFurnace(const CalcState& loaded, const CalcState* completed_run);
  void SetProgramme(const charging::Programme& programme, const QString& name);
  // The programme file at `path` in the editor; false (and an error box) when it is not valid.
  bool OpenProgramme(const QString& path);
  // The programme file at `path` beside the edited one; false when it cannot be simulated.
  bool CompareWith(const QString& path);
  // The angles of repose fitted to the profile file at `path`, set in the editor.
  bool FitToProfile(const QString& path);
  bool SaveProgramme(const QString& path);
  bool ExportPicture(const QString& path);
  bool ExportTable(const QString& path);

  // The last simulation of the edited programme (none while it cannot be simulated).
  const std::optional<charging::ChargingResult>& result() const { return result_; }
  ChargingProgrammeEditor* editor() const { return editor_; }
  QTableWidget* ring_table() const { return rings_; }
  QTableWidget* comparison_table() const { return comparison_; }
  QLabel* status_label() const { return status_; }
  QLabel* agreement_label() const { return agreement_; }
  QLabel* expected_direction_label() const { return expected_direction_; }
  QLabel* comparison_heading_label() const { return comparison_heading_; }
  const charging::ChargingFurnace& furnace() const { return furnace_; }
  QImage SectionPicture(QSize size) const;
  QStringList TableLines() const;

 private:
  void Recompute();
  void ShowResult();
  void ShowComparison();
  void ShowError(const QString& text);
  void OpenClick();
  void SaveClick();
  void CompareClick();
  void FitClick();
  void ExportPictureClick();
  void ExportTableClick();
  QWidget* NewButtons();
  QWidget* NewResults();

  Desktop& desktop_;
  ChargingProgrammeEditor* editor_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* agreement_ = nullptr;
  QLabel* expected_direction_ = nullptr;
  QTableWidget* rings_ = nullptr;
  QTableWidget* positions_ = nullptr;
  QTableWidget* comparison_ = nullptr;
  QLabel* comparison_heading_ = nullptr;
  QLabel* comparison_picture_ = nullptr;
  QChartView* ratio_chart_ = nullptr;
  QChartView* share_chart_ = nullptr;
  QTabWidget* tabs_ = nullptr;

  charging::ChargingFurnace furnace_;
  std::optional<CalcState> run_;  // the completed run, for its rings and probes
  charging::Programme programme_;
  QString programme_name_;
  std::optional<charging::ChargingResult> result_;
  charging::RingComparison ring_comparison_;
  std::optional<charging::Programme> other_;
  QString other_name_;
  std::optional<charging::ChargingResult> other_result_;
  // The measured burden-surface profile last fitted to, drawn in the section, and the fit.
  std::vector<charging::ProfilePoint> profile_;
  QString fit_text_;
};

// The example programme of the installed samples (or the working folder's), else the built-in
// one; `name` is set to the file's path or "built-in example".
charging::Programme ExampleProgramme(QString& name);

}  // namespace cz
