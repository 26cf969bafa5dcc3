#pragma once
// The progress window TForm2: "Progress..." with one bar, shown beside the main window while
// a run's stages compute. It is created hidden at program start and lives until the program
// ends; the bar keeps its position from one run to the next.

#include <QWidget>

class QProgressBar;

namespace cz {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, kept above `owner` (the main window) and closed with it.
  explicit TForm2(QWidget* owner = nullptr);

  // Shows the window without blocking the main window.
  void ShowNonModal();

  // Moves the bar to `position` (0..100); the event loop repaints it.
  void SetPosition(int position);

  QProgressBar* ProgressBar1 = nullptr;

 private:
  void CreateProgressBar();
};

}  // namespace cz
