#include "run/run_sequence.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "draw/rysunek.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "report/results_report.h"
#include "zone/coke_windows.h"
#include "zone/isotherm_stage.h"
#include "zone/level_caps.h"
#include "zone/zone_geometry_stage.h"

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

void WarnAboutDoubtfulProbePoints() {
  const CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) {
    if (IsDoubtfulProbePoint(s.point_carbon[k])) {
      ui().ShowWarning(kWarningTitle, kDoubtfulProbePointText);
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

// A blank picture of the drawing area's new size. A picture that cannot be had (no memory for
// its pixels) fails the run rather than being drawn on.
QImage NewPicture(RunView& view) {
  const QSize size = view.LayOutDrawingArea();
  QImage picture(size, QImage::Format_RGB32);
  if (picture.isNull() && !size.isEmpty()) throw std::bad_alloc();
  return picture;
}

// The furnace section with the cohesive zone and the reserve-zone line. Drawing the zone stores
// the softening points as drawn, to which the coke windows fit their line.
void DrawSectionAndZone(piec& drawing) {
  drawing.RysujOkno();
  drawing.RysujPiec();
  drawing.rysujstrefe();
}

// The first picture of the run: section and zone, before the coke windows exist.
void DrawZonePicture(RunView& view) {
  QImage picture = NewPicture(view);
  {
    piec drawing(picture);
    DrawSectionAndZone(drawing);
  }  // the drawing object completes the picture as it goes
  view.ShowPicture(picture);
}

}  // namespace

std::string NegativeFeoText(const std::vector<int>& rings) {
  std::string list;
  for (const int ring : rings) list += (list.empty() ? "" : ", ") + std::to_string(ring);
  return "Ujemna masa FeO na początku strefy dolnej (pierścienie: " + list +
         "); K2 i poziomy izoterm tych pierścieni są niepewne.";
}

void RunSequence(RunView& view) {
  const InstalledView installed(view);
  ClearFloatingPointFlags();  // nothing that happened before the run is blamed on it

  view.HideRunButton();
  view.ShowProgressWindow();
  RunBalanceStage();
  view.SetProgress(kProgressAfterBalance);
  WarnAboutDoubtfulProbePoints();
  RunIsothermStage();
  view.SetProgress(kProgressAfterIsotherms);
  RunZoneGeometryStage();
  view.SetProgress(kProgressAfterZone);
  WarnAboutNegativeFeo();
  // On a failure above, the progress window stays open at its last position.
  view.HideProgressWindow();

  ClampAndScaleLevels();
  DrawZonePicture(view);
  view.ShowResultsText();
  CokeWindowStep(view);
  view.ShowReport(WriteResultsReport(view.Title(), view.Format()));
}

void CokeWindowStep(RunView& view) {
  const InstalledView installed(view);
  ComputeCokeWindows();
  ClampAndScaleLevels();

  QImage picture = NewPicture(view);
  {
    piec drawing(picture);
    DrawSectionAndZone(drawing);
    if (state().coke_window_count >= 1) {
      drawing.rysujokna();
      drawing.RysujPiec();  // the outline again, over the windows
    } else {
      ui().ShowWarning(kWarningTitle, kFlatZoneText);
    }
  }
  view.ShowPicture(picture);  // replaces the first picture of the run
}

}  // namespace cz
