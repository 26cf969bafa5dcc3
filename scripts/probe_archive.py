#!/usr/bin/env python3
"""Writes an archive of probe data files derived from one sample, for the comparison of the fast
searches with the literal ones (scripts/compare-searches).

  probe_archive.py SAMPLE FOLDER COUNT SEED [--wide] [--first N]

Files are named archive-00001.pzd, ... (wide-00001.pzd with --wide), numbered from --first.
The plain recipe is that of scripts/generate-archive (without its data dates): it varies the
probe values of the eight points within plausible ranges: CO, CO2
and H2 (lines 213-238) by a few percent around the sample's, each kept within its range, and
the gas temperatures (lines 240-247) by up to 15 %. With --wide the ranges are wider and the
furnace data move too: hot blast (line 178), oxygen added (275), coke per charge (159), the
hot-metal temperature line (273) and the reserve-zone offset scale (274); in every fourth file
each probe value sits at one end of its range. The same SEED always writes the same files.
"""
import random
import sys

# line: (lowest, highest) of the plain recipe; wide ranges below.
PLAIN = {"co": (15.0, 35.0), "co2": (12.0, 25.0), "h2": (0.5, 3.0), "temp": (100.0, 900.0)}
WIDE = {"co": (10.0, 40.0), "co2": (8.0, 28.0), "h2": (0.2, 5.0), "temp": (60.0, 1100.0)}


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    wide = "--wide" in argv
    first = 1
    if "--first" in argv:
        first = int(argv[argv.index("--first") + 1])
        args.remove(str(first))
    sample, folder, count, seed = args[0], args[1], int(args[2]), int(args[3])
    with open(sample, "rb") as f:
        lines = f.read().split(b"\r\n")
    rng = random.Random(seed)

    def value(line):
        return float(lines[line - 1].split()[0])

    def replaced(out, line, number):
        label = lines[line - 1].split(b" ", 1)[1]
        out[line - 1] = b"%.6g " % number + label

    for i in range(count):
        out = list(lines)
        if wide:
            write_wide(out, rng, value, replaced, at_ends=(i % 4 == 3))
        else:
            write_plain(out, rng, value, replaced)
        name = "%s-%05d.pzd" % ("wide" if wide else "archive", first + i)
        with open("%s/%s" % (folder, name), "wb") as f:
            f.write(b"\r\n".join(out))


def clamp(lowest, highest, number):
    return min(highest, max(lowest, number))


def write_plain(out, rng, value, replaced):
    for point in range(8):
        co, co2, h2, temp = 213 + point, 222 + point, 231 + point, 240 + point
        replaced(out, co, clamp(*PLAIN["co"], value(co) + rng.uniform(-2.0, 2.0)))
        replaced(out, co2, clamp(*PLAIN["co2"], value(co2) + rng.uniform(-2.0, 2.0)))
        replaced(out, h2, clamp(*PLAIN["h2"], value(h2) + rng.uniform(-0.3, 0.3)))
        replaced(out, temp, clamp(*PLAIN["temp"], value(temp) * rng.uniform(0.85, 1.15)))


def write_wide(out, rng, value, replaced, at_ends):
    for point in range(8):
        co, co2, h2, temp = 213 + point, 222 + point, 231 + point, 240 + point
        if at_ends:
            for line, name in ((co, "co"), (co2, "co2"), (h2, "h2"), (temp, "temp")):
                replaced(out, line, rng.choice(WIDE[name]))
            continue
        replaced(out, co, clamp(*WIDE["co"], value(co) + rng.uniform(-5.0, 5.0)))
        replaced(out, co2, clamp(*WIDE["co2"], value(co2) + rng.uniform(-4.0, 4.0)))
        replaced(out, h2, clamp(*WIDE["h2"], value(h2) + rng.uniform(-0.8, 0.8)))
        replaced(out, temp, clamp(*WIDE["temp"], value(temp) * rng.uniform(0.6, 1.4)))
    replaced(out, 178, value(178) * rng.uniform(0.8, 1.2))  # hot blast, m3/h
    replaced(out, 275, rng.uniform(0.0, 15000.0))  # oxygen added, m3/h
    replaced(out, 159, value(159) * rng.uniform(0.85, 1.15))  # coke, kg/charge
    replaced(out, 273, value(273) + rng.uniform(-60.0, 60.0))  # hot-metal temperature line, degC
    replaced(out, 274, rng.uniform(0.5, 3.0))  # reserve-zone offset scale, m


if __name__ == "__main__":
    main(sys.argv[1:])
