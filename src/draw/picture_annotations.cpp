#include "draw/picture_annotations.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "draw/picture_colours.h"
#include "draw/section_mapping.h"

namespace cz {
namespace {

constexpr int kDeepestMetre = 29;      // the section ends at 29.69 m
constexpr int kLabelEvery = 5;         // m
constexpr double kDesignHeight = 668;  // px: the drawing area of the designed window
constexpr int kScaleFromRight = 34;    // px (at the design size): the scale's line
constexpr int kThroatRadiusMm = 3650;  // half the throat's diameter

// Annotations grow with large pictures (an export of thousands of pixels), not below the size
// drawn in the window.
double UnitOf(QSize size) { return std::max(1.0, size.height() / kDesignHeight); }

QFont AnnotationFont(double unit) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(std::lround(10 * unit)));
  return font;
}

// Annotations are drawn with crisp lines and smooth text in their font, as the picture is.
void BeginAnnotation(QPainter& painter, double unit) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(AnnotationFont(unit));
}

QString Metres(double value) { return QString::number(value, 'f', 2); }

// The range of levels k = 1..8 of an array in mm, in metres.
std::pair<double, double> RangeInMetres(const Array1<double, 8>& levels_mm) {
  double low = levels_mm[1];
  double high = levels_mm[1];
  for (std::size_t k = 2; k <= 8; ++k) {
    low = std::fmin(low, levels_mm[k]);
    high = std::fmax(high, levels_mm[k]);
  }
  return {low / 1000.0, high / 1000.0};
}

void PaintDepthScale(QPainter& painter, QSize size, double unit) {
  const SectionMapping mapping = SectionMapping::For(size);
  const int x = size.width() - static_cast<int>(std::lround(kScaleFromRight * unit));
  const QFontMetrics metrics(painter.font());
  painter.setPen(QPen(QColor(kBlack), unit));
  painter.drawLine(QPointF(x, mapping.DepthY(0)), QPointF(x, mapping.DepthY(kDeepestMetre * 1000)));
  for (int metre = 0; metre <= kDeepestMetre; ++metre) {
    const int y = mapping.DepthY(metre * 1000);
    const bool labelled = metre % kLabelEvery == 0;
    const double tick = (labelled ? 8 : 4) * unit;
    painter.drawLine(QPointF(x - tick, y), QPointF(x, y));
    if (labelled) {
      const QString label = metre == 0 ? QStringLiteral("0 m") : QString::number(metre);
      painter.drawText(QPointF(x + 3 * unit, y + metrics.ascent() / 2.0), label);
    }
  }
  const QString caption = QStringLiteral("depth");
  painter.drawText(
      QPointF(x - metrics.horizontalAdvance(caption) / 2.0, mapping.DepthY(0) - 4 * unit), caption);
}

// The other run's line: its swatch the grey of its dashes.
LegendLine OtherRunLine(const std::string& other_run) {
  return {0xff808080u, "Other run, grey dashes: ", other_run};
}

// The legend's rows: one a line, or, where that is too wide, the caption and the value on rows
// of their own, the value's row without a swatch.
struct LegendRow {
  std::optional<unsigned> swatch_colour;
  QString text;
};

std::vector<LegendRow> LegendRows(const std::vector<LegendLine>& lines, bool split) {
  std::vector<LegendRow> rows;
  for (const LegendLine& line : lines) {
    const QString caption = QString::fromUtf8(line.caption);
    const QString value = QString::fromStdString(line.value);
    if (split) {
      rows.push_back({line.colour, caption.trimmed()});
      rows.push_back({std::nullopt, value});
    } else {
      rows.push_back({line.colour, caption + value});
    }
  }
  return rows;
}

double WidestRow(const std::vector<LegendRow>& rows, const QFontMetrics& metrics) {
  double widest = 0;
  for (const LegendRow& row : rows) {
    widest = std::max<double>(widest, metrics.horizontalAdvance(row.text));
  }
  return widest;
}

void PaintLegend(QPainter& painter, QSize size, double unit, const std::vector<LegendLine>& lines) {
  const QFontMetrics metrics(painter.font());
  const double line_height = metrics.height() + 3 * unit;
  const double swatch = metrics.height() * 0.8;
  const double pad = 5 * unit;
  // At the top right, beside the throat, where the section leaves the most room; the rows
  // split in two where one a line would reach over the throat.
  const SectionMapping mapping = SectionMapping::For(size);
  const double right = size.width() - (kScaleFromRight + 16) * unit;
  const double throat_wall = mapping.x0 + mapping.Px(kThroatRadiusMm) + pad;
  std::vector<LegendRow> rows = LegendRows(lines, false);
  if (right - (pad * 3 + swatch + WidestRow(rows, metrics)) < throat_wall) {
    rows = LegendRows(lines, true);
  }
  const double width = pad * 3 + swatch + WidestRow(rows, metrics);
  const double height = pad * 2 + line_height * static_cast<double>(rows.size());
  const double top = mapping.y0 + 12 * unit;
  const QRectF box(right - width, top, width, height);

  painter.setPen(QPen(QColor(kBlack), unit));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(box);
  double y = box.top() + pad;
  const double text_left = box.left() + pad * 2 + swatch;
  for (const LegendRow& row : rows) {
    if (row.swatch_colour) {
      const QRectF swatch_box(box.left() + pad, y + (line_height - swatch) / 2, swatch, swatch);
      painter.setPen(QPen(QColor(kBlack), unit));
      painter.setBrush(QColor(*row.swatch_colour));
      painter.drawRect(swatch_box);
    }
    painter.drawText(
        QPointF(text_left, y + (line_height + metrics.ascent()) / 2 - metrics.descent() / 2.0),
        row.text);
    y += line_height;
  }
}

}  // namespace

PictureLegend LegendOf(const CalcState& s, bool windows_computed) {
  PictureLegend legend;
  legend.zone_top_m = RangeInMetres(s.softening_level_mm).first;
  legend.zone_bottom_m = RangeInMetres(s.melting_level_mm).second;
  std::tie(legend.reserve_top_m, legend.reserve_bottom_m) = RangeInMetres(s.reserve_zone_level_mm);
  legend.windows_computed = windows_computed;
  legend.coke_window_count = s.coke_window_count;
  return legend;
}

std::vector<LegendLine> LegendLines(const PictureLegend& legend) {
  std::string windows;
  if (!legend.windows_computed) {
    windows = "not computed";
  } else if (legend.coke_window_count < 1) {
    windows = "none, the zone is too flat";
  } else {
    windows = std::to_string(legend.coke_window_count);
  }
  std::vector<LegendLine> lines = {
      {kTeal, "Cohesive zone: ",
       (Metres(legend.zone_top_m) + " - " + Metres(legend.zone_bottom_m) + " m").toStdString()},
      {kRed, "Reserve zone 1000 degC: ",
       (Metres(legend.reserve_top_m) + " - " + Metres(legend.reserve_bottom_m) + " m")
           .toStdString()},
      {kSilver, "Coke windows: ", windows},
  };
  if (!legend.other_run.empty()) lines.push_back(OtherRunLine(legend.other_run));
  return lines;
}

void PaintScaleAndLegend(QPainter& painter, QSize size,
                         const std::optional<PictureLegend>& legend) {
  if (size.isEmpty()) return;
  const double unit = UnitOf(size);
  painter.save();
  BeginAnnotation(painter, unit);
  PaintDepthScale(painter, size, unit);
  if (legend) PaintLegend(painter, size, unit, LegendLines(*legend));
  painter.restore();
}

PictureOverlay ScaleAndLegendOverlay(std::optional<PictureLegend> legend) {
  return [legend = std::move(legend)](QPainter& painter, QSize size) {
    PaintScaleAndLegend(painter, size, legend);
  };
}

PictureOverlay OtherRunLabelOverlay(std::string other_run) {
  return [other_run = std::move(other_run)](QPainter& painter, QSize size) {
    if (size.isEmpty()) return;
    const double unit = UnitOf(size);
    painter.save();
    BeginAnnotation(painter, unit);
    PaintLegend(painter, size, unit, {OtherRunLine(other_run)});
    painter.restore();
  };
}

PictureOverlay SourceCaptionOverlay(std::string caption) {
  return [caption = std::move(caption)](QPainter& painter, QSize size) {
    if (size.isEmpty() || caption.empty()) return;
    const double unit = UnitOf(size);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(AnnotationFont(unit));
    painter.setPen(QColor(kBlack));
    const QString text = QString::fromStdString(caption);
    const QFontMetrics metrics(painter.font());
    const double right = size.width() - 6 * unit;
    painter.drawText(QPointF(right - metrics.horizontalAdvance(text),
                             size.height() - 4 * unit - metrics.descent()),
                     text);
    painter.restore();
  };
}

}  // namespace cz
