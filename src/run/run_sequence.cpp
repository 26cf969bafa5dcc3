#include "run/run_sequence.h"

#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "draw/rysunek.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "report/results_report.h"
#include "zone/coke_windows.h"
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

// A blank picture of `size`. A picture that cannot be had (no memory for its pixels) fails the
// run rather than being drawn on.
QImage BlankPicture(QSize size) {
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

// The drawing's steps for `content`, with or without a canvas: without one (RysujOkno not
// called) the drawing rasterises nothing but stores in the state all that the picture would.
// Returns false when the final picture has no coke windows to draw.
bool RunDrawingSteps(piec& drawing, PictureContent content, bool on_canvas) {
  if (on_canvas) {
    DrawSectionAndZone(drawing);
  } else {
    drawing.rysujstrefe();
  }
  if (content == PictureContent::kSectionAndZone) return true;
  if (state().coke_window_count < 1) return false;
  drawing.rysujokna();
  if (on_canvas) drawing.RysujPiec();  // the outline again, over the windows
  return true;
}

// What a picture of the run stores in the state, for a view that shows no pictures.
bool StoreDrawingFields(PictureContent content) {
  QImage no_picture;
  piec drawing(no_picture);
  return RunDrawingSteps(drawing, content, false);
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
  QImage picture = BlankPicture(view.LayOutDrawingArea());
  view.KeepPictureState(content);
  const bool complete = DrawRunPicture(picture, content);
  if (!complete) ui().ShowWarning(kWarningTitle, kFlatZoneText);
  view.ShowPicture(picture);
  return complete;
}

// Puts a copy of the calculation state in place for the lifetime of the object and brings the
// original back afterwards, however the drawing ends.
class BorrowedState {
 public:
  explicit BorrowedState(const CalcState& borrowed) : own_(std::move(state())) {
    state() = borrowed;
  }
  ~BorrowedState() { state() = std::move(own_); }
  BorrowedState(const BorrowedState&) = delete;
  BorrowedState& operator=(const BorrowedState&) = delete;

 private:
  CalcState own_;
};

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
  WarnAboutDoubtfulProbePoints(view);
  RunIsothermStage();
  view.SetProgress(kProgressAfterIsotherms);
  RunZoneGeometryStage();
  view.SetProgress(kProgressAfterZone);
  WarnAboutNegativeFeo();
  // On a failure above, the progress window stays open at its last position.
  view.HideProgressWindow();

  ClampAndScaleLevels();
  DrawAndShow(view, PictureContent::kSectionAndZone);
  view.ShowResultsText();
  CokeWindowStep(view);
  view.ShowReport(WriteResultsReport(view.Title(), view.Format()));
}

void CokeWindowStep(RunView& view) {
  const InstalledView installed(view);
  ComputeCokeWindows();
  ClampAndScaleLevels();
  DrawAndShow(view, PictureContent::kFinal);  // replaces the first picture of the run
}

bool DrawRunPicture(QImage& picture, PictureContent content) {
  piec drawing(picture);
  return RunDrawingSteps(drawing, content, true);
}  // freeing the drawing completes the picture

QImage RedrawRunPicture(const CalcState& kept, PictureContent content, QSize size) {
  QImage picture = BlankPicture(size);
  const BorrowedState borrowed(kept);
  DrawRunPicture(picture, content);
  return picture;
}

}  // namespace cz
