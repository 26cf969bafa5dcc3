#include "run/batch_view.h"

#include <utility>

namespace cz {

BatchView::BatchView(std::string title, NumberFormat format, std::unique_ptr<RunPictures> pictures)
    : title_(std::move(title)), format_(format), pictures_(std::move(pictures)) {}

bool BatchView::DrawPicture(PictureContent content) {
  KeepPictureState(content);
  return pictures_->Draw(content);
}

RunPicturePng BatchView::FinishPicture(bool annotate, bool completed) {
  return pictures_ ? pictures_->Finish(annotate, completed) : RunPicturePng{};
}

void BatchView::ShowWarning(const std::string& title, const std::string& text) {
  ShowPointWarning(title, text, 0);
}

void BatchView::ShowPointWarning(const std::string& title, const std::string& text, int point) {
  warnings_.push_back({title, text, point});
}

void BatchView::EndProgram(int exit_code) {
  if (end_code_) return;  // the first request ends the program; nothing after it counts
  end_code_ = exit_code;
  if (!warnings_.empty()) end_text_ = warnings_.back().text;
}

}  // namespace cz
