#include "app/warnings_list.h"

#include <cmath>

#include <QDateTime>

#include "run/warning_codes.h"

namespace cz {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

WarningsList::WarningsList(QWidget* parent) : QListWidget(parent) {
  setToolTip(QStringLiteral("Warnings of the last run"));
  setSelectionMode(QAbstractItemView::NoSelection);
  // A long warning wraps within the list's width instead of being cut off at its right edge.
  setWordWrap(true);
  setTextElideMode(Qt::ElideNone);
  setResizeMode(QListView::Adjust);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  hide();
}

void WarningsList::StartRun() {
  clear();
  hide();
}

void WarningsList::Add(double shown_at, const QString& title, const QString& text, int point) {
  QString line = TimeOfDay(shown_at) + QStringLiteral("  ") + title + QLatin1Char(' ') + text;
  if (point > 0) line += QStringLiteral(" (probe point %1)").arg(point);
  addItem(line);
  // The tooltip gives the English translation of the warnings the program knows.
  const WarningDetail detail = ClassifyWarning(text.toStdString(), point);
  QString tip = line;
  if (detail.english) tip += QLatin1Char('\n') + QString::fromStdString(*detail.english);
  item(count() - 1)->setToolTip(tip);
  show();
}

QStringList WarningsList::Lines() const {
  QStringList lines;
  for (int i = 0; i < count(); ++i) lines.append(item(i)->text());
  return lines;
}

QString TimeOfDay(double date_time) {
  const double fraction = date_time - std::floor(date_time);
  const auto milliseconds = static_cast<int>(std::llround(fraction * kMillisecondsPerDay));
  return QTime::fromMSecsSinceStartOfDay(milliseconds % static_cast<int>(kMillisecondsPerDay))
      .toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace cz
