#include "app/progres.h"

#include <QProgressBar>

namespace cz {
namespace {

constexpr QSize kClientSize(246, 42);
constexpr QPoint kScreenPosition(390, 315);
constexpr QRect kProgressBarGeometry(6, 12, 235, 16);

// Fixed single border, system menu (with its close button) only.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

TForm2::TForm2(QWidget* owner) : QWidget(owner, kWindowFlags) {
  setWindowTitle(QStringLiteral("Progress..."));
  setFixedSize(kClientSize);
  move(kScreenPosition);
  CreateProgressBar();
}

void TForm2::CreateProgressBar() {
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(kProgressBarGeometry);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
}

// The run computes on its own thread, so the window's event loop paints the window and its
// bar as they change. (Forcing a paint before the window system has exposed the window left
// it unpainted for good.)
void TForm2::ShowNonModal() { show(); }

void TForm2::SetPosition(int position) { ProgressBar1->setValue(position); }

}  // namespace cz
