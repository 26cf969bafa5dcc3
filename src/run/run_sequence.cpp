#include "run/run_sequence.h"

#include <cmath>
#include <string>
#include <vector>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "platform/calculation_step.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "report/results_report.h"
#include "run/doubtful_figures.h"
#include "zone/coke_windows.h"
#include "zone/drawn_section.h"
#include "zone/level_caps.h"
#include "zone/lower_zone_stage.h"
#include "zone/upper_zone_stage.h"

namespace cz {
namespace {

// Makes the view the user interface of the calling thread while the run lasts, so that the
// stages' own warnings and the end of the program reach it; the previous interface comes back
// however the run ends.
class InstalledView {
 public:
  explicit InstalledView(UserInterface& view) : previous_(&ui()) { SetUserInterface(&view); }
  ~InstalledView() { SetUserInterface(previous_); }
  InstalledView(const InstalledView&) = delete;
  InstalledView& operator=(const InstalledView&) = delete;

 private:
  UserInterface* previous_;
};

// Progress bar positions after the stages.
constexpr int kProgressAfterBalance = 20;
constexpr int kProgressAfterIsotherms = 50;
constexpr int kProgressAfterZone = 100;

// A probe point at which stage 1 found a negative carbon gasification (or none that is a number)
// casts doubt on the probe data; the run goes on. The comparison is the quiet one: a NaN must
// not raise the invalid-operation flag, which the next stage would take for its own failure.
bool IsDoubtfulProbePoint(double point_carbon) {
  return std::isless(point_carbon, 0.0) || std::isnan(point_carbon);
}

void WarnAboutDoubtfulProbePoints(RunView& view) {
  const CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) {
    if (IsDoubtfulProbePoint(s.point_carbon[k])) {
      view.ShowPointWarning(kWarningTitle, kDoubtfulProbePointText, static_cast<int>(k));
    }
  }
}

// A ring whose lower zone starts with a negative FeO mass (stage 3 goes on with it): its K2 and
// its isotherm levels are doubtful. One warning lists every such ring. The comparison is the
// quiet one, as for the probe points.
void WarnAboutNegativeFeo() {
  const CalcState& s = state();
  std::vector<int> rings;
  for (std::size_t k = 1; k <= 8; ++k) {
    if (std::isless(s.march_start_feo_mass[k], 0.0)) rings.push_back(static_cast<int>(k));
  }
  if (!rings.empty()) ui().ShowWarning(kWarningTitle, NegativeFeoText(rings));
}

// What a picture of the run stores in the state, for a view that shows no pictures: the
// drawing's own steps without a canvas. Returns false when the final picture has no coke
// windows to draw.
bool StoreDrawingFields(PictureContent content) {
  StoreDrawnSofteningPoints();  // as the zone drawing stores them
  if (content == PictureContent::kSectionAndZone) return true;
  if (state().coke_window_count < 1) return false;
  ThicknessesToMillimetres();  // as the windows' drawing rescales them
  return true;
}

// One picture of the run at the drawing area's new size, shown when complete (for a view that
// shows pictures). Returns whether the final picture had coke windows to draw.
bool DrawAndShow(RunView& view, PictureContent content) {
  if (!view.ShowsPictures()) {
    view.KeepPictureState(content);
    const bool complete = StoreDrawingFields(content);
    if (!complete) ui().ShowWarning(kWarningTitle, kFlatZoneText);
    return complete;
  }
  const bool complete = view.DrawPicture(content);
  if (!complete) ui().ShowWarning(kWarningTitle, kFlatZoneText);
  view.ShowDrawnPicture();
  return complete;
}

}  // namespace

std::string NegativeFeoText(const std::vector<int>& rings) {
  return "Ujemna masa FeO na początku strefy dolnej (pierścienie: " + NumberList(rings) +
         "); K2 i poziomy izoterm tych pierścieni są niepewne.";
}

void RunSequence(RunView& view) {
  const InstalledView installed(view);
  ClearFloatingPointFlags();  // nothing that happened before the run is blamed on it

  view.HideRunButton();
  view.ShowProgressWindow();
  {
    const CalculationStep stage("stage 1");
    RunBalanceStage();
  }
  view.SetProgress(kProgressAfterBalance);
  WarnAboutDoubtfulProbePoints(view);
  WarnAboutPointBalances(view);
  {
    const CalculationStep stage("stage 2");
    RunIsothermStage();
  }
  view.SetProgress(kProgressAfterIsotherms);
  {
    const CalculationStep stage("stage 3");
    RunZoneGeometryStage();
  }
  view.SetProgress(kProgressAfterZone);
  WarnAboutNegativeFeo();
  WarnAboutCappedReserveZone();
  // On a failure above, the progress window stays open at its last position.
  view.HideProgressWindow();

  {
    const CalculationStep step("the level caps and the first picture");
    ClampAndScaleLevels();
    DrawAndShow(view, PictureContent::kSectionAndZone);
  }
  view.ShowResultsText();
  CokeWindowStep(view);
  const CalculationStep step("the results text");
  view.ShowReport(WriteResultsReport(view.Title(), view.Format()));
}

void CokeWindowStep(RunView& view) {
  const InstalledView installed(view);
  const CalculationStep step("the coke windows");
  ComputeCokeWindows();
  ClampAndScaleLevels();
  DrawAndShow(view, PictureContent::kFinal);  // replaces the first picture of the run
}

}  // namespace cz
