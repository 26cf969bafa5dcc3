#pragma once
// The run's view on the calculation thread: every call goes to the window's own view on the
// GUI thread, in order, and waits there until it returns (a box until it is answered).

#include "app/calculation_thread.h"
#include "run/picture_run_view.h"

namespace cz {

// What the window does with a copy of the state a picture is drawn from.
class PictureStateKeeper {
 public:
  virtual ~PictureStateKeeper() = default;
  virtual void KeepPicture(const CalcState& kept, PictureContent content) = 0;
};

class MarshalledRunView final : public PictureRunView {
 public:
  MarshalledRunView(CalculationThread& thread, PictureRunView& target, PictureStateKeeper& keeper)
      : thread_(thread), target_(target), keeper_(keeper) {}

  void ShowWarning(const std::string& title, const std::string& text) override;
  void ShowPointWarning(const std::string& title, const std::string& text, int point) override;
  void EndProgram(int exit_code) override;
  void SetProgress(int position) override;
  void HideRunButton() override;
  void ShowProgressWindow() override;
  void HideProgressWindow() override;
  QSize LayOutDrawingArea() override;
  void ShowPicture(const QImage& picture) override;
  void ShowResultsText() override;
  void ShowReport(const std::vector<std::string>& lines) override;
  std::string Title() const override;
  NumberFormat Format() const override;
  // Copies the calculation thread's state here and hands the copy to the keeper.
  void KeepPictureState(PictureContent content) override;

 private:
  CalculationThread& thread_;
  PictureRunView& target_;
  PictureStateKeeper& keeper_;
};

}  // namespace cz
