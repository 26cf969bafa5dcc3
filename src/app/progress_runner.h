#pragma once
// Long work off the GUI thread: a job runs on a worker thread while a modal progress dialog
// shows how far it has come and offers Cancel; the windows stay drawn and answer meanwhile.

#include <functional>

#include <QString>

#include "app/scaled_picture.h"

class QWidget;

namespace cz {

// Runs `job` on a worker thread under a progress dialog titled `label` and returns when the job
// has ended: true when it ran without Cancel being asked. An exception of the job is thrown
// again here, on the calling thread. The job must touch nothing the GUI thread uses.
bool RunWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(ExportProgress&)>& job);

}  // namespace cz
