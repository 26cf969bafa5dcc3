#pragma once
// The Qt application the drawing's text rendering and the trend chart need, without a display: the
// offscreen platform unless the caller's environment names one.

#include <memory>

#include <QtGlobal>

class QGuiApplication;

namespace cz {

class HeadlessGui {
 public:
  // Call on the main thread before any worker starts. An application that exists already is
  // used as it is.
  explicit HeadlessGui(const char* program_name);
  ~HeadlessGui();
  HeadlessGui(const HeadlessGui&) = delete;
  HeadlessGui& operator=(const HeadlessGui&) = delete;

 private:
  int argc_ = 1;
  char* argv_[2];
  std::unique_ptr<QGuiApplication> application_;
  QtMessageHandler previous_handler_ = nullptr;
};

}  // namespace cz
