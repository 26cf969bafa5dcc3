#!/usr/bin/env python3
"""Writes the furnace-year archive of scripts/generate-archive: hourly probe data files of one
furnace, made from the reference state samples/2023-11-05.pzd (every line not named below stays
as it is there), the same files for the same seed.

    furnace_year.py BASE FOLDER FILES SEED HOURS_APART

- Operating data on slow random walks, each pulled back towards its middle and kept within a
  furnace's range (WALKS below): hot blast volume, temperature and moisture, oxygen added, coal
  injected, coke per charge (less coke as more coal comes in), and the masses of sinter 2 and
  lump ore, sinter 1 taking up the difference so that the iron per charge stays as in the
  reference. The charges per hour follow the oxygen blown in (the furnace's production), so that
  the burden balance closes with a direct-reduction factor between 0 and 1; the top gas H2 rises
  with the coal.
- Probe gas temperatures of a probe 4.91 m below the stock line: mostly centre-working, with
  episodes of W-shaped and wall-working profiles that come over a few hours, hold for hours to
  days and go again, a slow drift of each point and measurement noise.
- Top gas utilisation on a slow walk; the CO and CO2 of the points from their temperatures and
  that top gas by scripts/in_burden_gas.py (blast-weighted means equal to the top gas's, with the
  ring blast shares of the run of the centre-working reference samples/2024-03-04.pzd, which
  move by less than 0.01 of the blast over the year), plus measurement noise; the points' H2 the
  reference's, moved with the top gas's.
- Events in known shares (EVENT_SHARES), listed in FOLDER/manifest.csv (file,event): a diluted
  gas sample at one point, a mistyped probe value, a file cut short, and one 48-hour gap without
  files (the dates jump; the file names do not).

Files are FOLDER/archive-00001.pzd ...; data dates (line 302) follow HOURS_APART hours apart from
the reference's date, 48 hours more across the gap.
"""
import os
import random
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import in_burden_gas  # noqa: E402

# line: (lowest, highest, pull back to the middle per hour, step per hour (one standard
# deviation)). Ranges are those of a 2000 m3 furnace; the steps make a walk cross its range in
# days to weeks. All judgement figures.
WALKS = {
    "blast": (210000.0, 232000.0, 0.02, 900.0),  # hot blast, m3/h (line 178)
    "blast_temp": (1080.0, 1180.0, 0.02, 4.0),  # degC (line 181)
    "moisture": (8.0, 16.0, 0.02, 0.3),  # g/m3 (line 180)
    "oxygen": (0.0, 3000.0, 0.01, 150.0),  # oxygen added, m3/h (line 275)
    "coal": (0.0, 16000.0, 0.01, 500.0),  # coal injected, kg/h (line 249)
    "coke_trim": (-300.0, 300.0, 0.03, 25.0),  # coke per charge beside the coal's, kg
    "charges_trim": (-0.1, 0.1, 0.03, 0.01),  # charges per hour beside the blast's
    "sinter2": (6000.0, 9000.0, 0.02, 80.0),  # kg/charge (line 16)
    "lump_ore": (900.0, 1500.0, 0.02, 30.0),  # supplement 1, kg/charge (line 31)
    "utilisation": (0.455, 0.485, 0.03, 0.001),  # top gas CO2 / (CO + CO2)
}
COKE_PER_COAL = 0.85  # kg of coke per charge saved per kg of coal per charge (judgement)
H2_PER_COAL = 1.0 / 40000.0  # top gas H2 (%) added per kg/h of coal (judgement)
# The furnace makes hot metal, and so takes charges, in proportion to the oxygen blown in: the
# charges per hour are the reference's times the oxygen of the blast (21 % of the hot blast) and
# the oxygen added, over the reference's, plus a slow trim.
BLAST_O2_SHARE = 0.21

# Probe temperature profiles (degC, axis to wall) of the in-burden samples.
CENTRE = (900, 800, 650, 520, 450, 420, 450, 520)  # samples/2024-03-04.pzd
W_SHAPED = (950, 800, 620, 540, 560, 640, 760, 850)  # samples/2024-03-11.pzd
WALL = (600, 640, 680, 720, 760, 800, 850, 900)  # samples/2024-03-18.pzd
# Episodes: the chance per hour that one starts, and its ramp and hold times (h).
EPISODES = {"w": (1.0 / 300.0, (3, 8), (6, 48)), "wall": (1.0 / 600.0, (3, 8), (6, 36))}
POINT_DRIFT = (40.0, 0.05, 5.0)  # bound (degC), pull back per hour, step per hour (degC)
TEMP_NOISE = 8.0  # measurement noise of a probe temperature, degC (one standard deviation)
GAS_NOISE = 0.08  # measurement noise of a probe CO or CO2, % (one standard deviation)
H2_NOISE = 0.05  # measurement noise of a probe H2, %

EVENT_SHARES = {"diluted": 0.010, "mistyped": 0.005, "cut": 0.002}
GAP_HOURS = 48
DILUTION = 0.75  # a quarter of purge nitrogen in a diluted sample


class Walk:
    """A bounded random walk pulled back towards the middle of its range."""

    def __init__(self, rng, lowest, highest, pull, step, start):
        self.rng, self.lowest, self.highest, self.pull, self.step = rng, lowest, highest, pull, step
        self.value = start

    def next(self):
        middle = 0.5 * (self.lowest + self.highest)
        value = self.value + self.pull * (middle - self.value) + self.rng.gauss(0.0, self.step)
        if value < self.lowest:  # reflected at the bounds
            value = 2.0 * self.lowest - value
        if value > self.highest:
            value = 2.0 * self.highest - value
        self.value = min(self.highest, max(self.lowest, value))
        return self.value


class Episode:
    """The weight (0..1) of a W or wall-working profile over the hours: ramps up, holds, ramps
    down, then waits for the next start."""

    def __init__(self, rng, start_chance, ramp, hold):
        self.rng, self.start_chance, self.ramp, self.hold = rng, start_chance, ramp, hold
        self.phases = []  # weights of the coming hours

    def next(self):
        if not self.phases and self.rng.random() < self.start_chance:
            up = self.rng.randint(*self.ramp)
            down = self.rng.randint(*self.ramp)
            hold = self.rng.randint(*self.hold)
            self.phases = ([(i + 1) / up for i in range(up)] + [1.0] * hold +
                           [1.0 - (i + 1) / down for i in range(down)])
        return self.phases.pop(0) if self.phases else 0.0


class FurnaceYear:
    def __init__(self, lines, rng):
        self.lines, self.rng = lines, rng
        value = self.value
        starts = {"blast": value(178), "blast_temp": value(181), "moisture": value(180),
                  "oxygen": 1500.0, "coal": 6000.0, "coke_trim": 0.0, "charges_trim": 0.0,
                  "sinter2": value(16), "lump_ore": value(31),
                  "utilisation": value(230) / (value(221) + value(230))}
        self.walks = {name: Walk(rng, *WALKS[name], starts[name]) for name in WALKS}
        self.episodes = {name: Episode(rng, *EPISODES[name]) for name in EPISODES}
        self.drifts = [Walk(rng, -POINT_DRIFT[0], POINT_DRIFT[0], POINT_DRIFT[1], POINT_DRIFT[2],
                            0.0) for _ in range(8)]
        # Iron per charge (kg) of sinter 1, sinter 2 and lump ore in the reference.
        self.iron = sum(value(mass) * value(mass + 1) for mass in (1, 16, 31)) / 100.0

    def value(self, line):
        return float(self.lines[line - 1].split()[0])

    def hour(self):
        """The changes (line: number) of the next hour's file."""
        walk = {name: w.next() for name, w in self.walks.items()}
        oxygen_in = BLAST_O2_SHARE * walk["blast"] + walk["oxygen"]  # m3/h
        reference_oxygen_in = BLAST_O2_SHARE * self.value(178) + self.value(275)
        charges = self.value(197) * oxygen_in / reference_oxygen_in + walk["charges_trim"]
        changes = {178: walk["blast"], 181: walk["blast_temp"], 180: walk["moisture"],
                   275: walk["oxygen"], 249: walk["coal"], 197: charges,
                   16: walk["sinter2"], 31: walk["lump_ore"]}
        coal_per_charge = walk["coal"] / charges
        changes[159] = self.value(159) - COKE_PER_COAL * coal_per_charge + walk["coke_trim"]
        # Sinter 1 brings the iron that sinter 2 and the lump ore leave to the charge, kg.
        rest = self.iron - (walk["sinter2"] * self.value(17) +
                            walk["lump_ore"] * self.value(32)) / 100.0
        changes[1] = rest / (self.value(2) / 100.0)
        top_sum = self.value(221) + self.value(230)
        top_co2 = top_sum * walk["utilisation"]
        top_co = top_sum - top_co2
        top_h2 = self.value(239) + H2_PER_COAL * walk["coal"]
        changes.update({221: top_co, 230: top_co2, 239: top_h2})
        temps = self.temperatures()
        gas = in_burden_gas.point_gas(temps, round(top_co, 1), round(top_co2, 1))
        for p in range(8):
            changes[240 + p] = temps[p]
            changes[213 + p] = gas[p][0] + self.rng.gauss(0.0, GAS_NOISE)
            changes[222 + p] = gas[p][1] + self.rng.gauss(0.0, GAS_NOISE)
            changes[231 + p] = (self.value(231 + p) + top_h2 - self.value(239) +
                                self.rng.gauss(0.0, H2_NOISE))
        return changes

    def temperatures(self):
        w = self.episodes["w"].next()
        wall = self.episodes["wall"].next()
        if w + wall > 1.0:  # both at once: shared out
            w, wall = w / (w + wall), wall / (w + wall)
        centre = 1.0 - w - wall
        return [centre * c + w * m + wall * l + self.drifts[p].next() +
                self.rng.gauss(0.0, TEMP_NOISE)
                for p, (c, m, l) in enumerate(zip(CENTRE, W_SHAPED, WALL))]


# Printed form of each line written (the rest of the line, its label, stays).
FORMATS = {1: "%.0f", 16: "%.0f", 31: "%.0f", 159: "%.0f", 178: "%.0f", 180: "%.1f",
           181: "%.0f", 197: "%.2f", 249: "%.0f", 275: "%.0f", 221: "%.1f", 230: "%.1f",
           239: "%.2f"}
for p in range(8):
    FORMATS.update({213 + p: "%.1f", 222 + p: "%.1f", 231 + p: "%.2f", 240 + p: "%.0f"})


def event_files(rng, count):
    """File numbers (1..count) of each event, and the first file after the gap (None in an
    archive of fewer than 100 files). No file has two events, and the files on both sides of
    the gap have none, so that the gap shows in their dates."""
    after_gap = rng.randint(int(0.3 * count), int(0.7 * count)) if count >= 100 else None
    numbers = [n for n in range(2, count + 1) if after_gap is None or n not in (after_gap - 1,
                                                                                 after_gap)]
    chosen = {}
    for event in sorted(EVENT_SHARES):
        picks = rng.sample(numbers, round(EVENT_SHARES[event] * count))
        chosen.update({n: event for n in picks})
        numbers = [n for n in numbers if n not in chosen]
    return chosen, after_gap


def apply_event(rng, event, changes):
    """Changes the file's values for its event; returns the manifest text and the number of
    values to keep (302 for a whole file)."""
    if event == "diluted":
        point = rng.randint(1, 8)
        for first in (213, 222, 231):
            changes[first + point - 1] *= DILUTION
        return "diluted gas sample at point %d" % point, 302
    if event == "mistyped":
        # The decimal point one place off: 214 or 2.14 for 21.4, 8540 or 85.4 for 854.
        line = rng.choice(list(range(213, 221)) + list(range(222, 230)) + list(range(240, 248)))
        right = FORMATS[line] % changes[line]
        changes[line] = "%.6g" % (float(right) * rng.choice((10.0, 0.1)))
        return "mistyped probe value: line %d %s for %s" % (line, changes[line], right), 302
    kept = rng.randint(100, 301)
    return "file cut short after %d of 302 values" % kept, kept


def write_year(base, folder, count, seed, hours_apart):
    with open(base, "rb") as f:
        lines = f.read().split(b"\r\n")
    rng = random.Random(seed)
    events, after_gap = event_files(random.Random(seed + 1), count)
    event_rng = random.Random(seed + 2)
    furnace = FurnaceYear(lines, rng)
    first_date = furnace.value(302)
    manifest = ["file,event"]
    hours = 0.0
    for number in range(1, count + 1):
        name = "archive-%05d.pzd" % number
        if number == after_gap:
            hours += GAP_HOURS
            manifest.append("%s,first file after a %d-hour gap without files" % (name, GAP_HOURS))
        changes = furnace.hour()
        kept = 302
        if number in events:
            text, kept = apply_event(event_rng, events[number], changes)
            manifest.append("%s,%s" % (name, text))
        out = list(lines)
        for line, number_value in changes.items():
            label = lines[line - 1].split(b" ", 1)[1]
            text = number_value if isinstance(number_value, str) else FORMATS[line] % number_value
            out[line - 1] = text.encode() + b" " + label
        label = lines[301].split(b" ", 1)[1]
        out[301] = b"%.8f " % (first_date + hours / 24.0) + label
        with open(os.path.join(folder, name), "wb") as f:
            f.write(b"\r\n".join(out[:kept]) + (b"\r\n" if kept < 302 else b""))
        hours += hours_apart
    with open(os.path.join(folder, "manifest.csv"), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(manifest) + "\n")


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    base, folder, count, seed, hours_apart = argv
    write_year(base, folder, int(count), int(seed), float(hours_apart))


if __name__ == "__main__":
    main(sys.argv[1:])
