#include "batch/headless_gui.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QGuiApplication>
#include <QtGlobal>

#include "batch/standard_streams.h"

namespace cz {
namespace {

// Qt's own notes (missing runtime folder, font fallbacks and the like) would mix into the
// "FILE: message" lines of standard error; only its critical and fatal messages get through.
void FilterQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    PrintMessage("cohesive-zone-batch: Qt: " + message.toLocal8Bit().toStdString() + "\n");
  }
}

}  // namespace

HeadlessGui::HeadlessGui(const char* program_name) {
  if (QGuiApplication::instance() != nullptr) return;  // the caller's own application serves
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || *platform == '\0') ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  previous_handler_ = qInstallMessageHandler(FilterQtMessages);
  argv_[0] = const_cast<char*>(program_name);
  argv_[1] = nullptr;
  // The trend chart is a graphics widget: it needs the widgets' application, not only the GUI's.
  application_ = std::make_unique<QApplication>(argc_, argv_);
}

HeadlessGui::~HeadlessGui() {
  if (application_ == nullptr) return;
  application_.reset();
  qInstallMessageHandler(previous_handler_);
}

}  // namespace cz
