// The results text of a run: the probe data, the blast and the charge per ring, the heat-exchange
// coefficients, the levels at the eight probe points, the zone's geometry and the coke layers.
// Every value comes from the calculation state as the stages left it; the only arithmetic is
// the conversion of the heat-transfer coefficients from kcal to MJ. Pieces are joined without
// alignment: the fixed texts carry all the blanks there are.
#include "report/results_report.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/floating_point_flags_kept.h"
#include "report/charge_components.h"
#include "report/heat_units.h"
#include "zone/coke_window_capacity.h"

namespace cz {
namespace {

constexpr const char* kSeparator = "--------------------------------------------";  // 44

class ReportLines {
 public:
  explicit ReportLines(const NumberFormat& format) : format_(format) {}

  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Separator() { Add(kSeparator); }

  std::string Fixed(double value, int precision, int decimals) const {
    return FormatFixed(value, precision, decimals, format_);
  }
  std::string Grouped(double value, int precision, int decimals) const {
    return FormatGrouped(value, precision, decimals, format_);
  }

  // Eight lines: the point number, two blanks, the value.
  void PointLines(const Array1<double, 8>& values, int precision, int decimals) {
    for (std::size_t k = 1; k <= 8; ++k) {
      Add(std::to_string(k) + "  " + Fixed(values[k], precision, decimals));
    }
  }

  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  NumberFormat format_;
  std::vector<std::string> lines_;
};

// Temperature, CO, CO2 and H2 of probe element k (9: the top gas).
std::string ProbeValues(const ReportLines& r, const CalcState& s, std::size_t k) {
  return r.Fixed(s.probe_temp[k], 6, 0) + "   " + r.Fixed(s.probe_co[k], 4, 2) + "   " +
         r.Grouped(s.probe_co2[k], 4, 2) + "    " + r.Grouped(s.probe_h2[k], 4, 2);
}

void WriteProbeData(ReportLines& r, const CalcState& s, const std::string& title) {
  r.Separator();
  r.Add(title);
  r.Separator();
  r.Add("BBP data:");
  r.Separator();
  r.Add("   Temp.     CO      CO2      H2  ");
  for (std::size_t k = 1; k <= 8; ++k) r.Add(std::to_string(k) + "   " + ProbeValues(r, s, k));
  r.Separator();
  r.Add("BF " + ProbeValues(r, s, 9));
  r.Separator();
}

void WriteBlast(ReportLines& r, const CalcState& s) {
  r.Add("Hot blast  measured" + r.Fixed(StoredLine(s, kHotBlastMeasured_178), 6, 0) + " (m3/h):");
  r.Add("Hot blast calculated " + r.Fixed(s.blast_calculated, 6, 0) + " (m3/h):");
  r.Separator();
  r.PointLines(s.ring_blast, 6, 0);
}

void WriteCharge(ReportLines& r, const CalcState& s) {
  r.Separator();
  r.Add("Coke weighted " + r.Fixed(StoredLine(s, kCokeMass_159), 6, 0) + " (kg/chg):");
  r.Add("Coke calculated " + r.Fixed(s.calc_coke, 6, 0) + " (kg/chg):");
  r.Separator();
  r.PointLines(s.ring_coke, 6, 0);
  for (const ChargeComponent& c : kFurtherChargeComponents) {
    const Array1<double, 8>& ring = s.*c.ring;
    if (!(ring[8] > 0.0)) continue;  // not charged: left out entirely
    r.Separator();
    r.Add(c.weighed_text + r.Fixed(StoredLine(s, c.data_line), 6, 0) + " (kg/chg):");
    r.Add(c.calculated_text + r.Fixed(s.*c.calculated, 6, 0) + c.closing_text);
    r.Separator();
    r.PointLines(ring, 6, 0);
  }
}

// A heading between separators, then the point lines of `values`.
void WritePointBlock(ReportLines& r, const std::string& heading, const Array1<double, 8>& values,
                     int precision, int decimals) {
  r.Separator();
  r.Add(heading);
  r.Separator();
  r.PointLines(values, precision, decimals);
}

Array1<double, 8> CoefficientsInMegajoules(const Array1<double, 8>& kcal_coefficient) {
  Array1<double, 8> mj{};
  for (std::size_t k = 1; k <= 8; ++k) mj[k] = InMegajoules(kcal_coefficient[k]);
  return mj;
}

void WriteCoefficientsAndLevels(ReportLines& r, const CalcState& s) {
  WritePointBlock(r, "K1 coefficient (MJ/h m3 degC):", CoefficientsInMegajoules(s.k1_coefficient),
                  6, 2);
  WritePointBlock(r, "Alfa coefficient:", s.alfa_coefficient, 6, 4);
  WritePointBlock(r, "Gas temperature in reserve zone (degC):", s.reserve_zone_gas_temp, 6, 1);
  WritePointBlock(r, "Reserve zone (1000 degC)levels  (m):", s.reserve_zone_level, 6, 2);
  WritePointBlock(r, "K2 coefficient (MJ/h m3 degC):", CoefficientsInMegajoules(s.k2_coefficient),
                  6, 2);
  WritePointBlock(r,
                  "Softening isotherm levels " + r.Fixed(s.softening_temp, 6, 0) + " deg.C    (m):",
                  s.softening_level, 6, 2);
  WritePointBlock(r, "Melting isotherm levels " + r.Fixed(s.melting_temp, 6, 0) + " degC    (m):",
                  s.melting_level, 6, 2);
}

// The windows listed from the last stored to the first; none for a count below 1.
void WriteCokeLayerAreas(ReportLines& r, const CalcState& s) {
  const int n = StoredCokeWindows(s.coke_window_count);
  for (int j = 1; j <= n; ++j) {
    r.Add(std::to_string(j) + "  " +
          r.Fixed(s.window_area[static_cast<std::size_t>(n + 1 - j)], 6, 2));
  }
}

void WriteZoneGeometry(ReportLines& r, const CalcState& s) {
  r.Separator();
  r.Add("Cohesive zone geometry:");
  r.Separator();
  r.Add("Top situation " + r.Fixed(s.softening_level[1], 6, 2) + "m");
  r.Add("Foot situation " + r.Fixed(s.melting_level_max, 6, 2) + "m");
  r.Add("Active height " + r.Fixed(s.active_height, 6, 2) + "m");
  r.Separator();
  r.Add("Coke layers number: " + std::to_string(s.coke_window_count));
  r.Separator();
  r.Add("Individual coke layer area (m2): ");
  r.Separator();
  WriteCokeLayerAreas(r, s);
  r.Separator();
  r.Add("Total : " + r.Fixed(s.window_area_total, 6, 2) + "m2");
  r.Separator();
  r.Add(" ");
}

}  // namespace

std::vector<std::string> WriteResultsReport(const std::string& title, const NumberFormat& format) {
  // The report formats whatever the state holds and never fails.
  const FloatingPointFlagsKept flags;
  const CalcState& s = state();
  ReportLines r(format);
  WriteProbeData(r, s, title);
  WriteBlast(r, s);
  WriteCharge(r, s);
  WriteCoefficientsAndLevels(r, s);
  WriteZoneGeometry(r, s);
  return r.Take();
}

}  // namespace cz
