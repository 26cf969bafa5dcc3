#pragma once
// How a read and a whole run of one data file may end, shared by the fuzz targets and by the
// test that replays every input that once failed (tests/robustness).
//
// A read ends in success or in an InputOutputError with one of the reader's texts. A whole run
// (the load, the Run button's steps through the run sequence, the results text) ends in one of
// the outcomes the tool knows: completed, the end of the program on impossible probe data (exit
// code 1 after its warning), a floating-point error, a search that reached its bound, or an
// input/output error of the load. Anything else is a fault, which the checks describe.

#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "data/data_file.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "run/picture_run_view.h"

namespace cz::fuzzing {

// What came of one read or run: the outcome's name, and what was wrong (empty when sound).
struct Checked {
  std::string outcome;
  std::string fault;
};

inline bool IsReaderText(const char* text) {
  // The encodings the reader names: a byte-order mark or UTF-16 where 8-bit text is wanted.
  return std::strcmp(text, kInvalidNumericInputText) == 0 ||
         std::strcmp(text, kFileNotFoundText) == 0 ||
         std::strcmp(text, kFileAccessDeniedText) == 0 ||
         std::strcmp(text, kByteOrderMarkText) == 0 || std::strcmp(text, kUtf16Text) == 0;
}

// Reads `path` (a plain file that exists) from a fresh calculation state.
inline Checked CheckRead(const std::string& path) {
  ResetState();
  try {
    ReadDataFile(path);
  } catch (const InputOutputError& error) {
    if (!IsReaderText(error.what())) return {"input/output error", error.what()};
    if (error.value_number() < 1 || error.value_number() > 302) {
      return {"input/output error", "a reading failure outside values 1 to 302"};
    }
    return {"input/output error", ""};
  } catch (const std::exception& error) {
    return {"exception", error.what()};
  } catch (...) {
    return {"exception", "an exception of unknown type"};
  }
  // A successful read stores numbers only: the grammar has no word for infinity or NaN.
  const CalcState& s = state();
  for (std::size_t line = 1; line <= 301; ++line) {
    if (!std::isfinite(s.data_lines[line])) return {"read", "a value that is not a finite number"};
  }
  if (!std::isfinite(s.data_date)) return {"read", "a date that is not a finite number"};
  return {"read", ""};
}

// Records what the window would show, and notes what no run may do.
class RecordingView final : public PictureRunView {
 public:
  explicit RecordingView(QSize size) : size_(size) {}

  void ShowWarning(const std::string& title, const std::string& text) override {
    if (title != kWarningTitle) Note("a warning titled \"" + title + "\"");
    warnings.push_back(text);
  }
  void EndProgram(int exit_code) override { end_codes.push_back(exit_code); }
  void SetProgress(int position) override {
    if (position < 0 || position > 100) Note("progress " + std::to_string(position));
  }
  void HideRunButton() override {}
  void ShowProgressWindow() override {}
  void HideProgressWindow() override {}
  QSize LayOutDrawingArea() override { return size_; }
  void ShowPicture(const QImage& picture) override {
    if (picture.size() != size_) Note("a picture of another size than the drawing area");
    ++pictures;
  }
  void ShowResultsText() override { report_shown = false; }
  void ShowReport(const std::vector<std::string>& lines) override {
    report_shown = true;
    report_lines = lines.size();
  }
  std::string Title() const override {
    return "Cohesive zone and coke layers situation - 2023-11-05";
  }
  NumberFormat Format() const override { return {}; }

  std::vector<std::string> warnings;
  std::vector<int> end_codes;
  int pictures = 0;
  bool report_shown = false;
  std::size_t report_lines = 0;
  std::string fault;  // the first thing noted

 private:
  void Note(const std::string& what) {
    if (fault.empty()) fault = what;
  }
  QSize size_;
};

// The end of the program is sound only on impossible probe data: exit code 1, asked for once,
// after its own warning.
inline std::string ProgramEndFault(const ProgramEnd& end, const RecordingView& view) {
  if (end.exit_code() != 1) return "the program ended with code " + std::to_string(end.exit_code());
  if (view.end_codes != std::vector<int>{1}) return "the end of the program was asked for oddly";
  if (view.warnings.empty() || view.warnings.back() != kImpossibleProbeDataText) {
    return "the program ended without the impossible-data warning";
  }
  return "";
}

inline std::string CompletedRunFault(const RecordingView& view) {
  if (!view.end_codes.empty()) return "a completed run that asked for the end of the program";
  if (view.pictures != 2) {
    return "a completed run with " + std::to_string(view.pictures) + " pictures";
  }
  if (!view.report_shown || view.report_lines == 0) return "a completed run without its report";
  return "";
}

// Loads `path` as a probe data file and runs it, from a fresh calculation state, with a picture
// of `size`. Needs a QGuiApplication (the drawing's text).
inline Checked CheckWholeRun(const std::string& path, QSize size) {
  ResetState();
  ClearFloatingPointFlags();
  RecordingView view(size);
  Checked checked;
  try {
    LoadProbeDataFile(path);
    RunSequence(view);
    checked = {"completed", CompletedRunFault(view)};
  } catch (const ProgramEnd& end) {
    checked = {"impossible probe data", ProgramEndFault(end, view)};
  } catch (const FloatingPointError& error) {
    checked = {error.what(), ""};
  } catch (const ConvergenceError&) {
    checked = {"bound reached", ""};
  } catch (const InputOutputError& error) {
    checked = {error.what(), ""};
  } catch (const std::exception& error) {
    checked = {"exception", error.what()};
  } catch (...) {
    checked = {"exception", "an exception of unknown type"};
  }
  ClearFloatingPointFlags();
  if (checked.fault.empty() && !view.fault.empty()) checked.fault = view.fault;
  return checked;
}

}  // namespace cz::fuzzing
