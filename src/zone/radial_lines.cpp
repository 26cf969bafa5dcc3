// The radial lines of the section: line 1 on the axis, line 9 on the wall, lines 2 to 8
// between them, following the wall's taper band by band.
#include "zone/radial_lines.h"

namespace cz {
namespace {

// Band limits, mm below the top of the throat.
constexpr long double kThroatBottom = 2295;  // the shaft lines start here (continued upward)
constexpr long double kShaftBottom = 20595;  // shaft to belly
constexpr long double kBellyBottom = 22595;  // belly to bosh
constexpr long double kBoshBottom = 25464;   // bosh to hearth
constexpr long double kTuyereLevel = 25600;  // below it every line gives 0

// Divisors of radial lines 2 to 8, mm of depth per mm of radius, as the ten-digit decimals
// they are (not the fractions they approximate): cK in the shaft, eK in the bosh.
struct LineDivisors {
  long double shaft;  // cK
  long double bosh;   // eK
};
constexpr LineDivisors kDivisors[] = {
    {76.25L, 37.45430809L},        // K = 2
    {38.125L, 18.72715405L},       // K = 3
    {25.41666667L, 12.48476936L},  // K = 4
    {19.0625L, 9.363577023L},      // K = 5
    {15.25L, 7.490861619L},        // K = 6
    {12.70833333L, 6.242384682L},  // K = 7
    {10.89285714L, 5.350615442L},  // K = 8
};
// The wall, line 9.
constexpr long double kWallShaftDivisor = 10.16666667L;
constexpr long double kWallBoshDivisor = 4.989565217L;

// Lines 2 to 8: 486.6 mm apart at the top of the shaft, 726.6 mm in the belly, 650 mm in the
// hearth.
long double InnerLine(int K, long double d) {
  const int steps = K - 1;
  const LineDivisors& divisor = kDivisors[K - 2];
  if (d <= kShaftBottom) return steps * 486.6L + (d - kThroatBottom) / divisor.shaft;
  if (d <= kBellyBottom) return steps * 726.6L;
  if (d <= kBoshBottom) return steps * 726.6L - (d - kBellyBottom) / divisor.bosh;
  if (d <= kTuyereLevel) return steps * 650.0L;
  return 0;
}

long double WallLine(long double d) {
  if (d <= kShaftBottom) return 3650 + (d - kThroatBottom) / kWallShaftDivisor;
  if (d <= kBellyBottom) return 5450;
  if (d <= kBoshBottom) return 5450 - (d - kBellyBottom) / kWallBoshDivisor;
  if (d <= kTuyereLevel) return 4875;
  return 0;
}

}  // namespace

double RadialLineRadius(int K, double wartosc) {
  const long double d = wartosc;
  if (K == 9) return static_cast<double>(WallLine(d));
  if (K >= 2 && K <= 8) return static_cast<double>(InnerLine(K, d));
  return 0.0;  // line 1 is the axis; other K are no line
}

}  // namespace cz
