// The numerical routines shared by the stages: Gaussian elimination for the probe-point
// balances, the least-squares line of the radial temperature fit and of the coke windows, and
// the straight line of the coke windows. Inputs and results live in the calculation state.
#include "balance/numerics.h"

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "data/calc_state.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

// Rows of lin_system; lin_n may not exceed them.
constexpr int kMaxUnknowns = static_cast<int>(decltype(CalcState::lin_system)::size());

// Number of points of the regression.
constexpr std::size_t kRegressionPoints = 8;

}  // namespace

// Elimination without row exchanges: row i is divided by its pivot into the working copy U,
// and the rows below lose their multiple of it in lin_system itself, in the columns right of
// the pivot only (the pivot column is read again for every column k). A zero pivot fails the
// division: x/0 as a division by zero, 0/0 as an invalid operation. lin_solution is written
// only after the back substitution, so a failed solve leaves it as it was.
namespace {

using LinearSystem = decltype(CalcState::lin_system);
using Unknowns = Array1<double, 8>;

// The elimination and back substitution of n unknowns on `a`, into x.
template <class Store>
void Solve(LinearSystem& a, int n, Unknowns& x) {
  LinearSystem u{};
  for (int i = 1; i <= n; ++i) {
    for (int k = i + 1; k <= n + 1; ++k) {
      u[i][k] = Store::Store(static_cast<long double>(a[i][k]) / a[i][i]);
      for (int m = i + 1; m <= n; ++m) {
        a[m][k] = Store::Store(a[m][k] - static_cast<long double>(a[m][i]) * u[i][k]);
      }
    }
  }
  x[n] = u[n][n + 1];
  for (int r = n - 1; r >= 1; --r) {
    long double sum = 0.0L;
    for (int k = r + 1; k <= n; ++k) sum += static_cast<long double>(u[r][k]) * x[k];
    x[r] = Store::Store(u[r][n + 1] - sum);
  }
}

// The solve on a copy of the system, the flags tested once at its end: true, with the system
// and x as the checked solve leaves them, when nothing failed.
bool SolvedPlainly(CalcState& s, int n, Unknowns& x) {
  if (std::fetestexcept(kFailingFlags) != 0) return false;  // the first statement fails
  LinearSystem a = s.lin_system;
  Solve<PlainStore>(a, n, x);
  __asm__ volatile("" : : "m"(a));
  if (FailureFlagged(x[1])) {
    ClearFloatingPointFlags();
    ForgetValue(n);  // and the state with it: the checked solve computes everything again
    return false;
  }
  s.lin_system = a;
  return true;
}

}  // namespace

// Solved plainly, or, when a statement failed (or a failure was flagged before), statement by
// statement on the system as it was, so that the failing statement fails with the values
// stored before it.
void SolveLinearSystem() {
  CalcState& s = state();
  const int n = s.lin_n;
  if (n < 1 || n > kMaxUnknowns) throw std::out_of_range("lin_n outside 1..4");
  Unknowns x{};
  if (!SolvedPlainly(s, n, x)) {
    x = Unknowns{};
    Solve<CheckedStore>(s.lin_system, n, x);
  }
  for (int j = 1; j <= n; ++j) s.lin_solution[j] = x[j];
}

// Least squares over the eight points. The running sums and the centred sums are stored as
// doubles; r is assigned first, so equal x values (Cxx = 0) or equal y values (Cyy = 0) fail
// before any result is written, unless the caller takes such a correlation for 0.
void FitLine(ZeroSpread zero_spread) {
  CalcState& s = state();
  double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (std::size_t i = 1; i <= kRegressionPoints; ++i) {
    const long double x = s.regression_x[i];
    const long double y = s.regression_y[i];
    sx = Checked(sx + x);
    sy = Checked(sy + y);
    sxx = Checked(sxx + x * x);
    syy = Checked(syy + y * y);
    sxy = Checked(sxy + x * y);
  }
  const long double points = kRegressionPoints;
  const double cxx = Checked(sxx - static_cast<long double>(sx) * sx / points);
  const double cxy = Checked(sxy - static_cast<long double>(sx) * sy / points);
  const double cyy = Checked(syy - static_cast<long double>(sy) * sy / points);
  const long double spread = std::sqrt(static_cast<long double>(cxx) * cyy);
  s.regression_r =
      zero_spread == ZeroSpread::kNoCorrelation && spread == 0.0L ? 0.0 : Checked(cxy / spread);
  s.regression_slope = Checked(static_cast<long double>(cxy) / cxx);
  s.regression_intercept =
      Checked((sy - static_cast<long double>(s.regression_slope) * sx) / points);
}

namespace {

long double LineAt(const CalcState& s, double x) {
  return static_cast<long double>(s.window_line_slope) * x + s.window_line_intercept;
}

}  // namespace

double LineValue(double x) { return Checked(LineAt(state(), x)); }

double LineValueUnchecked(double x) { return static_cast<double>(LineAt(state(), x)); }

}  // namespace cz
