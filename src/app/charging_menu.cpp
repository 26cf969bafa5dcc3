// The main window's "&Tools" menu and its "&Charging simulation..." (Ctrl+Shift+C): the charging
// window on the loaded data file's charge and the run last completed, opened on the example
// programme.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/charging/charging_window.h"
#include "app/insight/run_insight.h"
#include "app/welkora1.h"

namespace cz {

void TForm1::CreateToolsMenu() {
  Tools1 = menuBar()->addMenu(QStringLiteral("&Tools"));
  ChargingSimulation1 = Tools1->addAction(QStringLiteral("&Charging simulation..."));
  ChargingSimulation1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  connect(ChargingSimulation1, &QAction::triggered, this, [this] { ShowChargingWindow(); });
}

ChargingWindow& TForm1::ShowChargingWindow() {
  if (charging_window_ == nullptr) {
    // A top-level window of its own, closed with the main window.
    charging_window_ = new ChargingWindow(desktop_);
    ChargingWindow* window = charging_window_;
    connect(this, &QObject::destroyed, [window] { delete window; });
    QString name;
    const charging::Programme example = ExampleProgramme(name);
    charging_window_->SetFurnace(state(), insight_->completed_run());
    charging_window_->SetProgramme(example, name);
  } else {
    charging_window_->SetFurnace(state(), insight_->completed_run());
  }
  charging_window_->show();
  charging_window_->raise();
  return *charging_window_;
}

void TForm1::RefreshChargingWindow() {
  if (charging_window_ != nullptr) {
    charging_window_->SetFurnace(state(), insight_->completed_run());
  }
}

}  // namespace cz
