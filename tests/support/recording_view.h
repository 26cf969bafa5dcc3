#pragma once
// A run view for tests: records every call the run makes, in order, as short texts
// ("progress 20", "warning <title>: <text>", "picture 816x668"...), and keeps the pictures and
// the report.

#include <string>
#include <vector>

#include "run/picture_run_view.h"
#include "support/recording_ui.h"

namespace cz::testing {

class RecordingView final : public Recording<PictureRunView> {
 public:
  bool ShowsPictures() const override { return shows_pictures; }
  // Recorded as any warning, and its point on its own.
  void ShowPointWarning(const std::string& title, const std::string& text, int point) override {
    warned_points.push_back(point);
    ShowWarning(title, text);
  }
  void HideRunButton() override { calls.push_back("hide run button"); }
  void ShowProgressWindow() override { calls.push_back("show progress window"); }
  void HideProgressWindow() override { calls.push_back("hide progress window"); }
  QSize LayOutDrawingArea() override {
    calls.push_back("lay out drawing area");
    return size;
  }
  void ShowPicture(const QImage& picture) override {
    calls.push_back("picture " + std::to_string(picture.width()) + "x" +
                    std::to_string(picture.height()));
    pictures.push_back(picture);
  }
  void ShowResultsText() override { calls.push_back("show results text"); }
  void ShowReport(const std::vector<std::string>& lines) override {
    calls.push_back("report");
    report = lines;
  }
  std::string Title() const override { return title; }
  NumberFormat Format() const override { return format; }

  QSize size{816, 668};
  bool shows_pictures = true;
  std::string title = "Cohesive zone and coke layers situation - test";
  NumberFormat format;
  std::vector<QImage> pictures;
  std::vector<std::string> report;
  std::vector<int> warned_points;  // the point of each point warning, in order
};

}  // namespace cz::testing
