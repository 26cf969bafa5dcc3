#pragma once
// Probe data files made from the sample 2023-11-05.pzd by changing a few lines, each for one
// way a run can go. Lines: 213-220 CO, 222-229 CO2, 231-238 H2, 240-247 gas temperature at
// probe points 1 to 8; 221 and 230 CO and CO2 of the top gas.

#include <string>
#include <utility>
#include <vector>

#include <QString>

namespace cz::testing {

using LineChanges = std::vector<std::pair<int, QString>>;

// The Polish texts of the boxes these variants bring, written out as the window must show them.
inline const QString kDoubtful = "Dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane";
inline const QString kFlatZone =
    "Strefa jest zbyt płaska, co utrudnia identyfikację okien koksowych i przepływu gazów przez "
    "szyb. Przepływ gazów przez szyb może być nieustabilizowany i przypadkowy.";
// Impossible probe data end that file's calculation only: the desktop program goes on.
inline const QString kImpossible = "Dane z sondy są błędne; obliczenia tego pliku przerwano.";
// The sample's probe temperatures are those of a burden surface: rings 3 to 8 reach the cap.
inline const QString kCappedRings3To8 =
    "Poziom strefy rezerwowej na granicy 21.6 m (pierścienie: 3, 4, 5, 6, 7, 8); dolna część "
    "strefy kohezji tych pierścieni wynika z tej granicy, nie z pomiaru.";
// The boxes of a run of the sample itself, as RecordingDesktop::Describe writes them.
inline const std::string kSampleRunBoxes =
    "[warning] Uwaga! " + kCappedRings3To8.toStdString() + "\n";

// CO 60 + CO2 38 + H2 2 = 100 % at the axis point: no nitrogen left by difference, the first
// pivot of the axis point's balance is 0 and stage 1 divides by zero.
inline LineChanges NoNitrogenAtTheAxis() { return {{213, "60"}, {222, "38"}, {231, "2"}}; }

// The gas at every probe point carries too little oxygen for the blast it came from (CO 15,
// CO2 18 against a top gas of 21.9 and 20.9): the point balance finds a negative hot metal.
inline LineChanges ImpossibleProbeData() {
  LineChanges lines;
  for (int point = 1; point <= 8; ++point) {
    lines.push_back({212 + point, "15"});
    lines.push_back({221 + point, "18"});
  }
  return lines;
}

// Probe gas of CO 10, CO2 22 at every point: the calculated sinter never comes within 1 % of
// the weighed one, whatever the direct-reduction factor, and the burden iteration gives up.
inline LineChanges BurdenIterationDiverges() {
  LineChanges lines;
  for (int point = 1; point <= 8; ++point) {
    lines.push_back({212 + point, "10"});
    lines.push_back({221 + point, "22"});
  }
  return lines;
}

// A lean top gas (CO 13.7, CO2 14.1) and probe gas of CO 3.9, CO2 30.1 at points about 1.4
// times hotter than in the sample: the carbon gasified outside the tuyeres comes out negative
// at all eight points (the furnace value is negative too, so the carbon iteration leaves the
// points as solved) while the hot metal stays positive; the rest of the run goes through.
inline LineChanges DoubtfulAtEveryPoint() {
  LineChanges lines = {{221, "13.7"}, {230, "14.1"}};
  const int temperatures[8] = {1018, 763, 509, 332, 247, 212, 254, 382};
  for (int point = 1; point <= 8; ++point) {
    lines.push_back({212 + point, "3.9"});
    lines.push_back({221 + point, "30.1"});
    lines.push_back({239 + point, QString::number(temperatures[point - 1])});
  }
  return lines;
}

// The probe 4.91 m below the stock line of a centre-working furnace (900 degC at the axis, 420
// at mid-radius, 520 at the wall): every reserve level within the shaft (6.8-17.4 m), 8 coke
// windows, and not one warning.
inline LineChanges InBurdenCentreWorking() {
  const int temperatures[8] = {900, 800, 650, 520, 450, 420, 450, 520};
  LineChanges lines;
  for (int point = 1; point <= 8; ++point) {
    lines.push_back({239 + point, QString::number(temperatures[point - 1])});
  }
  return lines;
}

// A cold axis (250 and 300 degC at points 1 and 2 instead of 720 and 540): the zone sinks to
// 23.0-23.6 m at every point, its upper boundary nowhere reaches below the axis point's lower
// boundary (24.95 m), the active height is negative and there is no coke window.
inline LineChanges FlatZone() { return {{240, "250"}, {241, "300"}}; }

}  // namespace cz::testing
