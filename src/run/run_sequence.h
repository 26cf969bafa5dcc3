#pragma once
// The run sequence behind the "&Run" button, shared by the desktop window and the command
// line: the three stages with progress and warnings, the level caps, the first picture, the
// coke windows with the final picture, and the results text. It talks to its caller only
// through RunView.
//
// Three interfaces share the verbs ShowWarning and EndProgram, one for each layer that speaks to
// the user, each a superset of the one below it:
// - UserInterface (platform/): what the calculation core itself asks for: a warning box, the end
//   of the program on impossible probe data, the progress bar. Installed per thread.
// - RunView (here): UserInterface plus what the run sequence does to the window: the Run button,
//   the progress window, the drawing area, the picture and the results text. The main window,
//   the command line's BatchView and the tests' recorder implement it.
// - Desktop (app/): the Qt dialogs behind the main window's RunView (message boxes, the open and
//   printer dialogs, QCoreApplication::exit), kept apart so that the window's tests can replace
//   every modal dialog with a recorder.
//
// The run itself needs no Qt: a view that shows pictures draws them on a raster canvas
// (PictureRunView, run/picture_run_view.h, for the window and the tests; the command line's
// pictures module), one that shows none lets the run store what drawing would.

#include <string>
#include <vector>

#include "data/calc_state.h"
#include "platform/number_format.h"
#include "platform/user_interface.h"

namespace cz {

// What a picture of the run shows: the section with the cohesive zone and the reserve-zone
// line (the first picture), or the final picture, with the coke windows when there are any.
enum class PictureContent { kSectionAndZone, kFinal };

class RunView : public UserInterface {
 public:
  // UserInterface: ShowWarning and ShowPointWarning (modal "Uwaga!" boxes), EndProgram,
  // SetProgress.
  // Called on the run's thread just before a picture is drawn, while the calculation state
  // holds what the picture is drawn from (drawing the coke windows changes some fields): a
  // view that redraws the picture at another size keeps a copy of state(). Others ignore it.
  virtual void KeepPictureState(PictureContent content) { (void)content; }
  // Whether the view shows the run's pictures. One that does not (the command line with no
  // picture to write, the archive's runs in the background) is given none: the run still
  // computes what drawing stores in the state (the drawn softening points, the layer
  // thicknesses in mm), but rasterises nothing, which is most of a picture's cost.
  virtual bool ShowsPictures() const { return true; }
  virtual void HideRunButton() = 0;
  virtual void ShowProgressWindow() = 0;
  virtual void HideProgressWindow() = 0;
  // For a view that shows pictures: lays out the drawing area, calls KeepPictureState and draws
  // `content` from the calling thread's calculation state on a new picture of the area's size.
  // Returns false when the final picture has no coke windows to draw (the zone is too flat).
  virtual bool DrawPicture(PictureContent content) = 0;
  // Shows the picture drawn last, completed, in the drawing area (Image1 refreshed).
  virtual void ShowDrawnPicture() = 0;
  // Shows the results text, lays it out, clears it and shows its label "Results:".
  virtual void ShowResultsText() = 0;
  // Fills the results text with the report lines.
  virtual void ShowReport(const std::vector<std::string>& lines) = 0;
  // The main window's current title (the report's second line).
  virtual std::string Title() const = 0;
  // Decimal and thousands separators of the regional settings.
  virtual NumberFormat Format() const = 0;
};

// Texts of the run's own warnings.
inline constexpr const char* kDoubtfulProbePointText =
    "Dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane";

// The warning after stage 3 about the rings (in increasing order, "1, 2") whose lower zone
// starts with a negative FeO mass.
std::string NegativeFeoText(const std::vector<int>& rings);

// The "&Run" button's steps. Installs `view` as the user interface of the calling thread for
// the duration of the run. Failures propagate as exceptions (FloatingPointError,
// ConvergenceError, ProgramEnd) after the steps before them have had their effect.
void RunSequence(RunView& view);

// The coke windows and the final picture (step 12 of the run).
void CokeWindowStep(RunView& view);

}  // namespace cz
