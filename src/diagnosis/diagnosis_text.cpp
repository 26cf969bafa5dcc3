#include "diagnosis/diagnosis_text.h"

#include <cmath>
#include <cstdio>

#include "diagnosis/thresholds.h"

namespace cz {
namespace {

// Padded to `width` characters (bytes: the names and units are ASCII).
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Counts and ring numbers are whole, ratios get three decimals, the rest two.
int DecimalsOf(const DiagnosisIndex& index) {
  if (index.unit == "none") return 0;
  if (index.unit == "dimensionless") return 3;
  return 2;
}

std::string RingsLine(const char* label, const Array1<double, 8>& values, int decimals) {
  std::string line = Padded(label, 18);
  for (double v : values) line += Padded(DiagnosisNumber(v, decimals), 8);
  return line;
}

std::string CapsLine(const RingProfile& r) {
  std::string line = Padded("at a cap", 18);
  for (std::size_t k = 1; k <= 8; ++k) {
    std::string caps;
    if (r.reserve_capped[k]) caps += "R";
    if (r.softening_capped[k]) caps += "S";
    if (r.melting_capped[k]) caps += "M";
    line += Padded(caps.empty() ? "-" : caps, 8);
  }
  return line;
}

}  // namespace

std::string DiagnosisNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string BaselineLine(const Baseline& b) {
  const std::string window = std::to_string(b.runs) + (b.runs == 1 ? " run" : " runs") +
                             " in the " + DiagnosisNumber(kBaselineDays, 0) +
                             " days before the data date";
  if (b.enough) return "Furnace history: " + window;
  return "Furnace history: too little history (" + window + ", " +
         std::to_string(kBaselineMinimumRuns) + " needed)";
}

std::string ThresholdCell(const std::string& index) {
  std::string cell;
  for (const Threshold* t : ThresholdsOf(index)) {
    cell += (cell.empty() ? "" : "; ") + t->condition + " [" + BasisKindName(t->basis) + "]";
  }
  return cell;
}

bool RestsOnJudgement(const std::string& index) {
  for (const Threshold* t : ThresholdsOf(index)) {
    if (t->basis == BasisKind::kJudgement) return true;
  }
  return false;
}

std::string BasisCell(const std::string& index) {
  std::string cell;
  for (const Threshold* t : ThresholdsOf(index)) {
    cell +=
        (cell.empty() ? "" : "; ") + std::string(BasisKindName(t->basis)) + ": " + t->basis_text;
  }
  return cell;
}

std::vector<std::string> DiagnosisText(const Diagnosis& d) {
  std::vector<std::string> lines;
  lines.push_back(std::string("Zone shape: ") + ShapeClassName(d.shape_class));
  lines.push_back("Root at the wall: " + (d.root_section.empty()
                                              ? std::string("not known (the wall ring is at a cap)")
                                              : d.root_section));
  lines.push_back(BaselineLine(d.baseline));
  for (const std::string& h : HistoryLines(d)) lines.push_back("  " + h);
  lines.push_back("");
  lines.push_back("Verdicts:");
  for (const Verdict& v : d.verdicts) {
    lines.push_back("* " + v.polish);
    lines.push_back("  " + v.english);
    if (!v.direction.empty()) lines.push_back("  Charging programme: " + v.direction);
    for (const std::string& h : v.history) lines.push_back("  History: " + h);
  }
  lines.push_back("");
  lines.push_back(Padded("Index", 28) + Padded("Value", 10) + Padded("Unit", 15) +
                  Padded("Median", 10) + Padded("Spread", 10) + "Threshold");
  for (const DiagnosisIndex& i : d.indices) {
    const IndexBaseline* b = d.baseline.Find(i.name);
    const int decimals = DecimalsOf(i);
    lines.push_back(Padded(i.name, 28) + Padded(DiagnosisNumber(i.value, decimals), 10) +
                    Padded(i.unit, 15) + Padded(b ? DiagnosisNumber(b->median, decimals) : "", 10) +
                    Padded(b ? DiagnosisNumber(b->spread, decimals) : "", 10) +
                    ThresholdCell(i.name));
  }
  lines.push_back("");
  lines.push_back(Padded("Ring", 18) + "1       2       3       4       5       6       7       8");
  lines.push_back(RingsLine("softening, m", d.rings.softening, 2));
  lines.push_back(RingsLine("melting, m", d.rings.melting, 2));
  lines.push_back(RingsLine("thickness, m", d.rings.thickness, 2));
  lines.push_back(RingsLine("CO utilisation, %", d.rings.co_utilisation, 1));
  lines.push_back(RingsLine("T / mean", d.rings.temp_ratio, 2));
  lines.push_back(RingsLine("dilution", d.rings.dilution, 3));
  lines.push_back(CapsLine(d.rings));
  lines.push_back("(R reserve zone at 21.6 m, S softening at 24.6 m, M melting at 25.6 m)");
  lines.push_back("");
  lines.push_back(kJudgementNote);
  lines.push_back("Threshold bases:");
  for (const Threshold& t : Thresholds()) {
    lines.push_back("  " + t.index + " " + t.condition + ": " + BasisKindName(t.basis) + ": " +
                    t.basis_text);
  }
  return lines;
}

}  // namespace cz
