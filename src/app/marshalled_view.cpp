#include "app/marshalled_view.h"

#include <utility>

namespace cz {

void MarshalledRunView::ShowWarning(const std::string& title, const std::string& text) {
  thread_.CallOnGui([&] { target_.ShowWarning(title, text); });
}

void MarshalledRunView::ShowPointWarning(const std::string& title, const std::string& text,
                                         int point) {
  thread_.CallOnGui([&] { target_.ShowPointWarning(title, text, point); });
}

void MarshalledRunView::EndProgram(int exit_code) {
  thread_.CallOnGui([&] { target_.EndProgram(exit_code); });
}

void MarshalledRunView::SetProgress(int position) {
  thread_.CallOnGui([&] { target_.SetProgress(position); });
}

void MarshalledRunView::HideRunButton() {
  thread_.CallOnGui([&] { target_.HideRunButton(); });
}

void MarshalledRunView::ShowProgressWindow() {
  thread_.CallOnGui([&] { target_.ShowProgressWindow(); });
}

void MarshalledRunView::HideProgressWindow() {
  thread_.CallOnGui([&] { target_.HideProgressWindow(); });
}

QSize MarshalledRunView::LayOutDrawingArea() {
  QSize size;
  thread_.CallOnGui([&] { size = target_.LayOutDrawingArea(); });
  return size;
}

void MarshalledRunView::ShowPicture(const QImage& picture) {
  thread_.CallOnGui([&] { target_.ShowPicture(picture); });
}

void MarshalledRunView::ShowResultsText() {
  thread_.CallOnGui([&] { target_.ShowResultsText(); });
}

void MarshalledRunView::ShowReport(const std::vector<std::string>& lines) {
  thread_.CallOnGui([&] { target_.ShowReport(lines); });
}

std::string MarshalledRunView::Title() const {
  std::string title;
  thread_.CallOnGui([&] { title = target_.Title(); });
  return title;
}

NumberFormat MarshalledRunView::Format() const {
  NumberFormat format;
  thread_.CallOnGui([&] { format = target_.Format(); });
  return format;
}

void MarshalledRunView::KeepPictureState(PictureContent content) {
  const CalcState kept = state();  // the calculation thread's record, as the picture sees it
  thread_.CallOnGui([&] { keeper_.KeepPicture(kept, content); });
}

}  // namespace cz
