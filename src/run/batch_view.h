#pragma once
// The run's view for the command line: it records what the window would show instead of
// showing it. Warnings are kept in order, the progress is ignored, the report lines are kept,
// and the pictures, when there are any, are drawn and kept by the run's RunPictures.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run/run_pictures.h"
#include "run/run_sequence.h"

namespace cz {

// A warning box the window would have shown.
struct ShownWarning {
  std::string title;
  std::string text;
  int point = 0;  // the probe point it concerns (1 axis .. 8 wall), 0 when none was given
};

class BatchView final : public RunView {
 public:
  // Without `pictures` the run draws no picture (see RunView::ShowsPictures).
  BatchView(std::string title, NumberFormat format, std::unique_ptr<RunPictures> pictures = {});

  // The main window's title after the load.
  void SetTitle(std::string title) { title_ = std::move(title); }

  void ShowWarning(const std::string& title, const std::string& text) override;
  void ShowPointWarning(const std::string& title, const std::string& text, int point) override;
  void EndProgram(int exit_code) override;
  void SetProgress(int) override {}

  void HideRunButton() override {}
  void ShowProgressWindow() override {}
  void HideProgressWindow() override {}
  bool ShowsPictures() const override { return pictures_ != nullptr; }
  bool DrawPicture(PictureContent content) override;
  void ShowDrawnPicture() override { pictures_->Show(); }
  void ShowResultsText() override { report_.clear(); }
  void ShowReport(const std::vector<std::string>& lines) override { report_ = lines; }
  std::string Title() const override { return title_; }
  NumberFormat Format() const override { return format_; }

  // The warnings shown, in order.
  const std::vector<ShownWarning>& warnings() const { return warnings_; }
  // The exit code the program was asked to end with, if it was.
  std::optional<int> end_code() const { return end_code_; }
  // The warning shown last before the end of the program was asked for.
  const std::string& end_text() const { return end_text_; }
  // The picture shown last, encoded (see RunPictures::Finish); none without pictures.
  RunPicturePng FinishPicture(bool annotate, bool completed);
  std::vector<std::string>& report() { return report_; }

 private:
  std::string title_;
  NumberFormat format_;
  std::unique_ptr<RunPictures> pictures_;
  std::vector<ShownWarning> warnings_;
  std::optional<int> end_code_;
  std::string end_text_;
  std::vector<std::string> report_;
};

}  // namespace cz
