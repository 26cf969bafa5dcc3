// The drawing object's life, its coordinate system and the furnace section itself.
#include "draw/rysunek.h"

#include <QImage>
#include <QString>

#include "data/throat_geometry.h"
#include "draw/picture_colours.h"
#include "draw/pixel_mapping.h"
#include "draw/raster_canvas.h"
#include "draw/section_mapping.h"
#include "platform/floating_point_flags_kept.h"
#include "zone/radial_lines.h"

namespace cz {
piec::piec(QImage& image)
    : FImage(&image),
      MaxX(image.width()),
      MaxY(image.height()),
      wys_p(29690),
      wys_gardz(kThroatHeightMm),
      wys_szyb(18300),
      wys_trzon(2000),
      wys_spad(2869),
      wys_gar(4226),
      wys_sond(4910),
      szer_gardz(kThroatDiameterMm),
      szer_trzon(10900),
      szer_gar(9750),
      wys_dysz(25600) {}

// The canvas has drawn straight into the image; ending it completes the picture.
piec::~piec() = default;

double piec::funkcja(int K, double wartosc) { return RadialLineRadius(K, wartosc); }

SectionMapping piec::Mapping() const { return SectionMapping{x0, y0, Fy}; }

int piec::Px(long double mm) const { return Mapping().Px(mm); }

QPoint piec::Radial(int k, long double depth_mm, int side) const {
  return Mapping().Radial(k, depth_mm, side);
}

QPoint piec::AxisSide(long double depth_mm, int side) const {
  return Mapping().AxisSide(depth_mm, side);
}

void piec::RysujOkno() {
  const FloatingPointFlagsKept flags;
  const int width = MaxX;
  const int height = MaxY;
  if (!FImage->isNull()) FImage->fill(kWhite);  // an empty picture
  FC = std::make_unique<RasterCanvas>(*FImage);
  FC->SetBrushColor(kWhite);
  FC->Rectangle(0, 0, width, height);  // white field, one-pixel black frame
  MinX = kSectionMarginLeft;
  MaxX = width - kSectionMarginRight;
  MinY = kSectionMarginTop;
  MaxY = height - kSectionMarginBottom;
  const SectionMapping mapping = SectionMapping::For(QSize(width, height));
  x0 = mapping.x0;
  y0 = mapping.y0;
  Fy = mapping.Fy;
  FC->SetMirrorAxis(x0);
}

// One half of the outline, from the top of the throat on the axis down the wall to the
// hearth bottom and back to the axis.
void piec::DrawOutlineHalf(int side) {
  const int throat_bottom = wys_gardz;
  const int shaft_bottom = throat_bottom + wys_szyb;
  const int belly_bottom = shaft_bottom + wys_trzon;
  const int bosh_bottom = belly_bottom + wys_spad;
  const int hearth_bottom = bosh_bottom + wys_gar;
  const auto point = [&](int radius, int depth) {
    return QPoint(x0 + side * Px(radius), y0 + Px(depth));
  };
  FC->MoveTo(x0, y0);
  FC->LineTo(point(szer_gardz / 2, 0));              // top of the throat
  FC->LineTo(point(szer_gardz / 2, throat_bottom));  // throat wall
  FC->LineTo(point(szer_trzon / 2, shaft_bottom));   // shaft wall
  FC->LineTo(point(szer_trzon / 2, belly_bottom));   // belly wall
  FC->LineTo(point(szer_gar / 2, bosh_bottom));      // bosh wall
  FC->LineTo(point(szer_gar / 2, hearth_bottom));    // hearth wall
  FC->LineTo(point(0, hearth_bottom));               // hearth bottom back to the axis
}

void piec::RysujPiec() {
  if (!FC) return;
  const FloatingPointFlagsKept flags;
  FC->SetPenColor(kBlack);
  FC->SetPenWidth(1);
  DrawOutlineHalf(kRight);
  DrawOutlineHalf(kLeft);

  const int probe_y = y0 + Px(wys_sond);
  FC->TextOut(10, probe_y - 16, QStringLiteral("Below burden "));
  FC->TextOut(10, probe_y, QStringLiteral("probe level"));
  FC->SetPenWidth(1);
  FC->MoveTo(80, probe_y);
  FC->LineTo(x0, probe_y);

  const int tuyere_y = y0 + Px(wys_dysz);
  FC->TextOut(10, tuyere_y - 8, QStringLiteral("Tuyeres level"));
  FC->TextOut(MaxX / 2 - 140, 5,
              QStringLiteral("Reserve zone, cohesive zone and coke layers of BF No5. Torvek"));
  FC->MoveTo(80, tuyere_y);
  FC->LineTo(x0 - Px(funkcja(9, wys_dysz)), tuyere_y);  // to the left wall
}

}  // namespace cz
