#pragma once
// The warnings of the current run, kept in the window after their boxes have been closed: one
// line per warning with the time it was shown, the box's title and text, and the probe point
// it concerns where the calculation knows it. The same lines end the printed report.

#include <QListWidget>
#include <QStringList>

namespace cz {

class WarningsList : public QListWidget {
  Q_OBJECT

 public:
  explicit WarningsList(QWidget* parent = nullptr);

  // A new run: the list is emptied (and hidden until its first warning).
  void StartRun();

  // One warning, shown at `shown_at` (days since 1899-12-30, local time); `point` is the probe
  // point (1 axis .. 8 wall) or 0 when the warning concerns no one point.
  void Add(double shown_at, const QString& title, const QString& text, int point = 0);

  // The lines of the list, in the order shown.
  QStringList Lines() const;
};

// "hh:mm:ss" of a date and time in days since 1899-12-30.
QString TimeOfDay(double date_time);

}  // namespace cz
