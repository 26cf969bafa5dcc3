#include "run/batch_view.h"

#include <utility>

namespace cz {

BatchView::BatchView(std::string title, NumberFormat format, QSize picture_size,
                     bool shows_pictures)
    : title_(std::move(title)),
      format_(format),
      picture_size_(picture_size),
      shows_pictures_(shows_pictures) {}

void BatchView::ShowWarning(const std::string& title, const std::string& text) {
  warnings_.push_back({title, text});
}

void BatchView::EndProgram(int exit_code) {
  if (end_code_) return;  // the first request ends the program; nothing after it counts
  end_code_ = exit_code;
  if (!warnings_.empty()) end_text_ = warnings_.back().text;
}

}  // namespace cz
